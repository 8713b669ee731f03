# At install time: one asset that is a system font, as a symbolic link to it.
# Relative when the font lies under the install prefix (a package for /usr,
# as Debian asks), absolute otherwise (~/.local, a test's folder).
function(pimaflo_install_font_link asset font)
  set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${asset}")
  get_filename_component(link_dir "${CMAKE_INSTALL_PREFIX}/${asset}" DIRECTORY)
  cmake_path(IS_PREFIX CMAKE_INSTALL_PREFIX "${font}" NORMALIZE inside)
  set(target "${font}")
  if(inside)
    file(RELATIVE_PATH target "${link_dir}" "${font}")
  endif()
  message(STATUS "Installing: ${link} -> ${target}")
  get_filename_component(dir "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${asset}")
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()
