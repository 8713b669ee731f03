# The asset catalogue: every file the program loads from images/, animations/
# and sons/. Read by assets/CMakeLists.txt (to build) and by tests/screen/assets.cmake
# (to check the build). One entry a line; assets/README.md says why each
# picture has its size.

# Pictures: "path cells cell-width cell-height". A strip is one picture with
# its cells side by side, so it is cells x cell-width wide. The source of
# images/NAME.lif is assets/images/NAME.svg (likewise for animations/).
set(PIMAFLO_PICTURES
  # Both looks
  "images/bordtabhg.lif 1 120 96"
  "images/bordtabh.lif 1 60 96"
  "images/bordtabhd.lif 1 160 96"
  "images/bordtabbd.lif 1 160 101"
  "images/bordtabb.lif 1 60 101"
  "images/bordtabbg.lif 1 120 101"
  "images/sol.lif 1 160 76"
  "images/infini.lif 1 14 8"
  "images/borduregauche.lif 1 16 16"
  "images/coinhautgauche.lif 1 16 16"
  "images/bordurehaut.lif 1 16 16"
  "images/coinhautdroit.lif 1 16 16"
  "images/borduredroite.lif 1 16 16"
  "images/coinbasdroite.lif 1 16 16"
  "images/bordurebas.lif 1 16 16"
  "images/coinbasgauche.lif 1 16 16"
  "images/logatitre2.lif 1 380 119"
  "images/pr.lif 1 160 200"
  "images/bouton1b.lif 1 40 26"
  "images/bouton2b.lif 1 40 26"
  "images/bouton1btlong.lif 1 86 24"
  "images/bouton2btlong.lif 1 86 24"
  "images/bouton1d.lif 1 25 25"
  "images/bouton2d.lif 1 25 25"
  "images/boutonexport.lif 1 146 26"
  "images/plaquemenu1.lif 1 170 336"
  "images/plaquemenu2.lif 1 170 290"
  "images/radio1.lif 1 24 24"
  "images/radio2.lif 1 24 24"
  "images/boutonr1a.lif 1 16 16"
  "images/boutonr1b.lif 1 16 16"
  # Decorated look
  "images/rectscore.lif 1 96 35"
  "images/scoreim.lif 1 64 24"
  "images/chrono.lif 1 84 22"
  "images/motnoim.lif 1 74 26"
  "images/boutonrevoir.lif 1 77 33"
  "images/boutrevoirtxt.lif 1 58 19"
  "images/boutfleche.lif 1 39 26"
  "images/boutfleche2.lif 1 39 26"
  "images/clavier.lif 1 224 120"
  "images/compteurs.lif 1 116 150"
  "images/plaque.lif 1 201 66"
  "images/pplaque1.lif 1 44 41"
  "images/pplaqueg1.lif 1 138 142"
  "images/pplaquefant1.lif 1 44 41"
  "images/boutonaa1.lif 1 32 29"
  "images/boutonaa+1.lif 1 61 29"
  "images/boutonaa-1.lif 1 61 29"
  "images/boutonauto1.lif 1 105 27"
  "images/boutonmaj1.lif 1 105 27"
  "images/boutonmin1.lif 1 105 27"
  "images/potardb.lif 2 102 26"
  "images/rangeebout.lif 1 129 39"
  "images/cable.lif 1 24 310"
  "images/antenne.lif 1 64 150"
  "animations/balai.lif 3 129 226"
  "animations/chif.lif 3 137 166"
  "animations/marcheanim.lif 5 157 240"
  "animations/tapeanim.lif 2 111 230"
  "animations/rangeeboutanim.lif 3 129 39"
  "images/confet1.lif 6 6 6"
  "images/confet2.lif 6 6 6"
  "images/confet3.lif 6 6 6"
  "images/confet4.lif 6 6 6"
  "images/confet5.lif 6 6 6"
  "images/confetb.lif 5 6 4"
  # Plain look
  "images/boutonrevoir2.lif 1 77 33"
  "images/boutrevoirtxt2.lif 1 58 19"
  "images/boutfleche_2.lif 1 39 26"
  "images/boutfleche2_2.lif 1 39 26"
  "images/plaque2.lif 1 201 66"
  "images/pplaque2.lif 1 44 41"
  "images/pplaqueg2.lif 1 138 142"
  "images/pplaquefant2.lif 1 44 41"
  "images/boutonaa2.lif 1 32 29"
  "images/boutonaa+2.lif 1 61 29"
  "images/boutonaa-2.lif 1 61 29"
  "images/boutonauto2.lif 1 105 27"
  "images/boutonmaj2.lif 1 105 27"
  "images/boutonmin2.lif 1 105 27"
  # Both looks, loaded last
  "images/ci.lif 1 269 269"
  "images/boutpause.lif 1 58 19"
  "images/boutplay.lif 1 58 19"
  # Error cards of the series intro, numbered from 0 without a gap
  "images/err0.lif 1 360 136"
  "images/err1.lif 1 360 136"
  "images/err2.lif 1 360 136"
  "images/err3.lif 1 360 136"
  "images/err4.lif 1 360 136"
  "images/err5.lif 1 360 136"
  "images/err6.lif 1 360 136"
)

# Pictures drawn again for taller windows, so that nothing is a stretched bitmap:
# for each height H here, images/hH/NAME.lif is images/NAME.lif's drawing at
# H / 680 of its size (rounded). 680 is the catalogue's own size. The program
# takes the height nearest its window's: the board's pieces in the projection
# view, the counters' pictures whenever the window is taller than 680 px.
set(PIMAFLO_PICTURE_SET_HEIGHTS 680 768 900 1080 1200)
set(PIMAFLO_SCALED_PICTURES
  bordtabhg bordtabh bordtabhd bordtabbd bordtabb bordtabbg
  rectscore scoreim chrono motnoim
)

# Fonts: "path source-file" under /usr/share/fonts (copied as they are from the
# Debian packages fonts-sil-andika, fonts-liberation2 and fonts-opendyslexic).
set(PIMAFLO_FONTS
  "images/tm.lif truetype/andika/Andika-Regular.ttf"
  "images/ar.lif truetype/liberation2/LiberationSans-Regular.ttf"
  "images/ari.lif truetype/liberation2/LiberationSans-Italic.ttf"
  "images/od.lif opentype/opendyslexic/OpenDyslexic-Regular.otf"
)

# Sounds: "path format"; the recipes are in assets/sons.sh. Voices and music
# are Ogg Vorbis, short effects WAV, so both loaders get used.
set(PIMAFLO_SOUNDS
  "sons/reussi.lsf wav"
  "sons/intromusiquec.lsf ogg"
  "sons/scoreplus.lsf ogg"
  "sons/click.lsf wav"
  "sons/oups.lsf ogg"
  "sons/attention.lsf ogg"
  "sons/etvoila.lsf ogg"
  "sons/boing.lsf wav"
  "sons/balai.lsf wav"
  "sons/piedg.lsf wav"
  "sons/piedd.lsf wav"
  "sons/vitre.lsf wav"
  "sons/switch.lsf wav"
  "sons/coucou.lsf ogg"
  "sons/autoscore.lsf wav"
)
