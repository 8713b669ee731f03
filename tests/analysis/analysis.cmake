# Text analysis: the cutter checked over a whole French word list through pimaflo-text,
# and the tool's generate and count subcommands as a teacher runs them.
set(PIMAFLO_FRENCH_WORDS /usr/share/dict/french CACHE FILEPATH "French word list (Debian package wfrench)")

# The tool tests of unit_analysis run the executable.
add_dependencies(unit_analysis pimaflo-text)

foreach(mode graphemes units syllables)
  add_test(NAME analysis.dictionary.${mode}
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/dictionary/check-pieces.sh
            $<TARGET_FILE:pimaflo-text> ${mode} ${PIMAFLO_FRENCH_WORDS})
  set_tests_properties(analysis.dictionary.${mode} PROPERTIES LABELS "unit;dictionary" TIMEOUT 120)
endforeach()

add_test(NAME generator.commandline
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/cli/commandline_test.sh $<TARGET_FILE:pimaflo-text>)
set_tests_properties(generator.commandline PROPERTIES LABELS "unit;cli")
