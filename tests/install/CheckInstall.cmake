# Installs the built library into a scratch prefix, then configures, builds and
# runs a separate consumer project against it with find_package(vexmira).
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Command failed (${result}): ${ARGN}\n${out}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install "${VEXMIRA_BUILD_DIR}" --prefix "${prefix}")
foreach(expected include/vexmira/Plotter.h include/vexmira/PlotterSettings.h)
  if(NOT EXISTS "${prefix}/${expected}")
    message(FATAL_ERROR "Install is missing ${expected}")
  endif()
endforeach()
if(EXPECT_VIEWER)
  # The installed viewer starts from the prefix alone: a wrong option makes it
  # print its usage and stop before it opens anything.
  set(viewer "${prefix}/${CMAKE_INSTALL_BINDIR}/vexmira-view")
  execute_process(COMMAND "${viewer}" --no-such-option RESULT_VARIABLE result ERROR_VARIABLE out)
  if(NOT result EQUAL 2 OR NOT out MATCHES "usage: vexmira-view")
    message(FATAL_ERROR "Installed vexmira-view does not run (${result}): ${out}")
  endif()
endif()
run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE_DIR}" -B "${WORK_DIR}/consumer" "-DCMAKE_PREFIX_PATH=${prefix}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/consumer")
run("${WORK_DIR}/consumer/consumer")
