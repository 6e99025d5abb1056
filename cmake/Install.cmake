include(CMakePackageConfigHelpers)

install(TARGETS vexmira EXPORT vexmiraTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
)
list(TRANSFORM VEXMIRA_PUBLIC_HEADERS PREPEND "${CMAKE_SOURCE_DIR}/charts/")
install(FILES ${VEXMIRA_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vexmira)

set(VEXMIRA_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vexmira)
install(EXPORT vexmiraTargets NAMESPACE vexmira:: DESTINATION ${VEXMIRA_CMAKE_DIR})
configure_package_config_file(cmake/vexmiraConfig.cmake.in
  "${CMAKE_BINARY_DIR}/vexmiraConfig.cmake"
  INSTALL_DESTINATION ${VEXMIRA_CMAKE_DIR})
write_basic_package_version_file("${CMAKE_BINARY_DIR}/vexmiraConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_BINARY_DIR}/vexmiraConfig.cmake" "${CMAKE_BINARY_DIR}/vexmiraConfigVersion.cmake"
  DESTINATION ${VEXMIRA_CMAKE_DIR})

install(FILES NOTICE charts/fonts/LICENSE-fonts.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})
