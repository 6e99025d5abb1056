# The resource collection lists its files relative to the source root, but the
# fonts are not committed: they come from Debian font packages at build time.
# So the collection is compiled from a staging folder in the build tree that
# mirrors the listed paths, with each font copied in under its resource name.

set(VEXMIRA_FONT_SOURCES
  "charts/fonts/arial.ttf=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
  "charts/fonts/consola.ttf=/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"
)

set(VEXMIRA_RESOURCE_STAGE "${CMAKE_BINARY_DIR}/resource_stage")
set(VEXMIRA_RESOURCE_QRC "${VEXMIRA_RESOURCE_STAGE}/resources.qrc")

configure_file("${CMAKE_SOURCE_DIR}/resources.qrc" "${VEXMIRA_RESOURCE_QRC}" COPYONLY)

file(STRINGS "${CMAKE_SOURCE_DIR}/resources.qrc" _qrc_file_lines REGEX "<file>")
foreach(_line IN LISTS _qrc_file_lines)
  string(REGEX REPLACE ".*<file>(.*)</file>.*" "\\1" _listed "${_line}")
  set(_origin "${CMAKE_SOURCE_DIR}/${_listed}")
  foreach(_pair IN LISTS VEXMIRA_FONT_SOURCES)
    string(REPLACE "=" ";" _pair "${_pair}")
    list(GET _pair 0 _font_name)
    list(GET _pair 1 _font_origin)
    if(_listed STREQUAL _font_name)
      set(_origin "${_font_origin}")
    endif()
  endforeach()
  if(NOT EXISTS "${_origin}")
    message(FATAL_ERROR "Resource '${_listed}' has no source file at ${_origin}")
  endif()
  # configure_file re-runs the configuration when the origin changes.
  configure_file("${_origin}" "${VEXMIRA_RESOURCE_STAGE}/${_listed}" COPYONLY)
endforeach()
