# The Debian package (scripts/package, or cpack in a build folder): CPack's DEB
# generator over the same install rules as `cmake --install`, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pimaflo)
set(CPACK_PACKAGE_VENDOR "The Pimaflo developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Installing with DESTDIR keeps CMAKE_INSTALL_PREFIX at /usr during the
# install, so the links to the system fonts come out relative.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIMAFLO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PIMAFLO_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "French reading practice with items shown for a set time
Pimaflo helps children learn to read French. A teacher or a parent
prepares a series of pseudo-words built from ticked graphemes, or of
words and sentences from a word list; each item is shown for a set time,
whole or piece by piece, and every reading time is measured.
.
The package also holds pimaflo-text, which cuts French words into
graphemes or syllables, and pimaflo-preferences.")
# The libraries come from the executables; the fonts are read at run time
# through the links under /usr/share/pimaflo/images; xdg-open is the
# default text editor command for word lists.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpq comes with pimaflo-record, which links it: the shared-library scan finds it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-liberation2, fonts-opendyslexic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)

# The last install rule, so that it finds every manual page, whoever installs it.
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/manpages.cmake)
