# tarvela_metainfo(OUTPUT SCREENSHOT_BASE_URL): writes the AppStream metainfo
# from res/tarvela.metainfo.xml.in for this version and release date. The
# screenshots are listed only when a web address is given under which docs/
# is published: AppStream accepts no other kind of address for them, so
# without one the list is left out.
function(tarvela_metainfo output screenshot_base_url)
  set(template ${CMAKE_SOURCE_DIR}/res/tarvela.metainfo.xml.in)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
  file(READ ${template} text)
  # Each screenshot is a picture in docs/, published under the base address.
  string(REGEX MATCHALL "@TARVELA_SCREENSHOT_BASE_URL@/[^<]+" images "${text}")
  foreach(image IN LISTS images)
    string(REPLACE "@TARVELA_SCREENSHOT_BASE_URL@/" "" image ${image})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/docs/${image})
      message(FATAL_ERROR "The metainfo lists a screenshot that docs/ lacks: ${image}")
    endif()
  endforeach()
  if(NOT screenshot_base_url)
    string(REGEX REPLACE "[ ]*<screenshots>.*</screenshots>\n" "" text "${text}")
  endif()
  set(TARVELA_SCREENSHOT_BASE_URL ${screenshot_base_url})
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
