# The include rules of the README's "Where things live" table, checked over every
# #include of src/ and tools/; and the check itself on a made-up tree.
add_test(NAME structure.includes
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/includes.py ${CMAKE_SOURCE_DIR})
add_test(NAME structure.includes-check
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/includes_test.py)
set_tests_properties(structure.includes structure.includes-check PROPERTIES LABELS "structure;unit" TIMEOUT 60)
