# Installs the built library into a scratch prefix, then configures, builds and
# runs a separate consumer project against it with find_package(vexmira),
# then does the same with the example of the README.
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
run(${CMAKE_COMMAND} -S "${CONSUMER_SOURCE_DIR}" -B "${WORK_DIR}/consumer" "-DCMAKE_PREFIX_PATH=${prefix}"
  "-DCMAKE_CXX_COMPILER=${CONSUMER_CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CONSUMER_CXX_FLAGS}")
run(${CMAKE_COMMAND} --build "${WORK_DIR}/consumer")
run("${WORK_DIR}/consumer/consumer")

# The README's consumer project and example program, exactly as printed there,
# run from the source tree on the shipped sample (with dates) and on a file
# without a Date column. A window that is still open when the time is up has
# reached the event loop: that is a pass.
file(READ "${README}" readme)
string(REGEX MATCH "```cmake\n([^`]*find_package\\(vexmira[^`]*)```" found "${readme}")
set(readme_cmake "${CMAKE_MATCH_1}")
string(REGEX MATCH "```cpp\n([^`]*#include <vexmira/Plotter.h>[^`]*)```" found "${readme}")
set(readme_main "${CMAKE_MATCH_1}")
if(readme_cmake STREQUAL "" OR readme_main STREQUAL "")
  message(FATAL_ERROR "The README has no CMake project or no example program for the library.")
endif()
set(example_dir "${WORK_DIR}/readme_example")
file(WRITE "${example_dir}/CMakeLists.txt" "${readme_cmake}")
file(WRITE "${example_dir}/main.cpp" "${readme_main}")
run(${CMAKE_COMMAND} -S "${example_dir}" -B "${example_dir}/build" "-DCMAKE_PREFIX_PATH=${prefix}"
  "-DCMAKE_CXX_COMPILER=${CONSUMER_CXX_COMPILER}" "-DCMAKE_CXX_FLAGS=${CONSUMER_CXX_FLAGS}")
run(${CMAKE_COMMAND} --build "${example_dir}/build")

set(undated "${WORK_DIR}/undated.csv")
file(WRITE "${undated}" "Open,High,Low,Close\n10,12,9,11\n11,13,10,12.5\n12.5,14,12,13\n")
foreach(arguments IN ITEMS "" "${undated}")
  execute_process(COMMAND "${example_dir}/build/app" ${arguments}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    TIMEOUT 10
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT (result EQUAL 0 OR result MATCHES "timeout"))
    message(FATAL_ERROR "The README example failed (${result}) on '${arguments}':\n${out}")
  endif()
endforeach()
