# At install time, after every other install rule: the manual pages installed
# so far are compressed with gzip -9n, as Debian asks of a package and as man
# reads them anywhere. The manifest lists paths without DESTDIR.
foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
  set(staged "$ENV{DESTDIR}${file}")
  if(file MATCHES "/man/man[1-9]/[^/]+\\.[1-9]$" AND EXISTS "${staged}")
    execute_process(COMMAND gzip -9nf "${staged}" COMMAND_ERROR_IS_FATAL ANY)
    list(REMOVE_ITEM CMAKE_INSTALL_MANIFEST_FILES "${file}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}.gz")
    message(STATUS "Compressed: ${staged}.gz")
  endif()
endforeach()
