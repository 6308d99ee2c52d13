# tarvela_man_page(NAME): fills docs/NAME.1.in with the version and release
# date, compresses it as Debian wants manual pages (maximum compression, no
# time stamp) and installs it in section 1.
function(tarvela_man_page name)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${name}.1)
  configure_file(${CMAKE_SOURCE_DIR}/docs/${name}.1.in ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND gzip -9 -n -k -f ${page}
    DEPENDS ${page}
    VERBATIM)
  add_custom_target(${name}-man-page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
