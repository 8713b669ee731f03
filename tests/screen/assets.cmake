# Checks the generated assets against the catalogue (assets/catalogue.cmake):
# every file is there, every picture is a PNG of its exact size (strips: cells
# side by side), fonts are the packaged fonts, sounds are valid WAV or Ogg
# Vorbis as listed. Included by tests/CMakeLists.txt; runs itself with -P.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  add_test(NAME assets.catalogue
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(assets.catalogue PROPERTIES LABELS unit)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../assets/catalogue.cmake)
find_program(IDENTIFY identify REQUIRED)
find_program(SOXI soxi REQUIRED)
find_program(CONVERT convert REQUIRED)
set(failures "")

foreach(entry ${PIMAFLO_PICTURES})
  separate_arguments(f UNIX_COMMAND "${entry}")
  list(GET f 0 path)
  list(GET f 1 cells)
  list(GET f 2 cell_w)
  list(GET f 3 cell_h)
  math(EXPR width "${cells} * ${cell_w}")
  execute_process(COMMAND ${IDENTIFY} -format "%m %w %h" ${BUILD_DIR}/${path}
    OUTPUT_VARIABLE got ERROR_QUIET)
  if(NOT got STREQUAL "PNG ${width} ${cell_h}")
    list(APPEND failures "${path}: expected PNG ${width} ${cell_h}, got '${got}'")
  endif()
  # The figures' strips (cells of 100 x 100 and more) keep every drawing inside
  # its own cell: a column at a cell's side that is not fully transparent means
  # a pose is cut off and shows in its neighbour.
  if(cells LESS 2 OR cell_w LESS 100 OR cell_h LESS 100)
    continue()
  endif()
  math(EXPR last "${cells} - 1")
  foreach(cell RANGE ${last})
    math(EXPR left "${cell} * ${cell_w}")
    math(EXPR right "${left} + ${cell_w} - 1")
    foreach(x ${left} ${right})
      execute_process(COMMAND ${CONVERT} ${BUILD_DIR}/${path} -crop 1x${cell_h}+${x}+0 +repage
        -alpha extract -format "%[fx:maxima]" info: OUTPUT_VARIABLE alpha ERROR_QUIET)
      if(NOT alpha STREQUAL "0")
        list(APPEND failures "${path}: cell ${cell} is drawn up to its side at x ${x}")
      endif()
    endforeach()
    execute_process(COMMAND ${CONVERT} ${BUILD_DIR}/${path} -crop ${cell_w}x1+${left}+0 +repage
      -alpha extract -format "%[fx:maxima]" info: OUTPUT_VARIABLE alpha ERROR_QUIET)
    if(NOT alpha STREQUAL "0")
      list(APPEND failures "${path}: cell ${cell} is drawn up to its top")
    endif()
  endforeach()
endforeach()

# The pictures drawn again for the taller windows: each at its height's scale.
foreach(entry ${PIMAFLO_PICTURES})
  separate_arguments(f UNIX_COMMAND "${entry}")
  list(GET f 0 path)
  get_filename_component(name ${path} NAME_WE)
  list(FIND PIMAFLO_SCALED_PICTURES ${name} scaled)
  if(scaled EQUAL -1)
    continue()
  endif()
  list(GET f 1 cells)
  list(GET f 2 cell_w)
  list(GET f 3 cell_h)
  foreach(height ${PIMAFLO_PICTURE_SET_HEIGHTS})
    if(height EQUAL 680)
      continue()
    endif()
    math(EXPR width "(${cells} * ${cell_w} * ${height} + 340) / 680")
    math(EXPR tall "(${cell_h} * ${height} + 340) / 680")
    execute_process(COMMAND ${IDENTIFY} -format "%m %w %h" ${BUILD_DIR}/images/h${height}/${name}.lif
      OUTPUT_VARIABLE got ERROR_QUIET)
    if(NOT got STREQUAL "PNG ${width} ${tall}")
      list(APPEND failures "images/h${height}/${name}.lif: expected PNG ${width} ${tall}, got '${got}'")
    endif()
  endforeach()
endforeach()

foreach(entry ${PIMAFLO_FONTS})
  separate_arguments(f UNIX_COMMAND "${entry}")
  list(GET f 0 path)
  list(GET f 1 font)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
    /usr/share/fonts/${font} ${BUILD_DIR}/${path} RESULT_VARIABLE differ)
  if(differ)
    list(APPEND failures "${path}: not a copy of ${font}")
  endif()
endforeach()

foreach(entry ${PIMAFLO_SOUNDS})
  separate_arguments(f UNIX_COMMAND "${entry}")
  list(GET f 0 path)
  list(GET f 1 format)
  if(format STREQUAL "ogg")
    set(format vorbis)
  endif()
  execute_process(COMMAND ${SOXI} -t ${BUILD_DIR}/${path} OUTPUT_VARIABLE type
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${SOXI} -D ${BUILD_DIR}/${path} OUTPUT_VARIABLE seconds
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT type STREQUAL format)
    list(APPEND failures "${path}: expected ${format}, got '${type}'")
  elseif(NOT seconds MATCHES "^[0-9]" OR seconds LESS_EQUAL 0.01 OR seconds GREATER 6)
    list(APPEND failures "${path}: ${seconds} s is not a short sound")
  endif()
endforeach()

# The intro counts error cards from err0 upwards and needs at least two.
if(NOT EXISTS ${BUILD_DIR}/images/err0.lif OR NOT EXISTS ${BUILD_DIR}/images/err1.lif)
  list(APPEND failures "fewer than two error cards")
endif()

list(LENGTH PIMAFLO_PICTURES pictures)
list(LENGTH PIMAFLO_SOUNDS sounds)
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "asset check failed:\n  ${text}")
endif()
message(STATUS "${pictures} pictures, 3 fonts and ${sounds} sounds as catalogued")
