# VEXMIRA_SANITIZE=ON (or address): AddressSanitizer and
# UndefinedBehaviorSanitizer for the library, its tests, examples and tools:
# the first report ends the process, so a test that touches freed memory or
# overflows fails instead of passing by luck. -O1 keeps the instrumented suite
# fast enough to run on every change.
#
# VEXMIRA_SANITIZE=thread: ThreadSanitizer instead (the two cannot be
# combined), for the calls that feed a canvas from other threads. Too slow for
# every change; docs/testing.md gives the command. Qt and the GL driver were not
# built with it, so reports from inside them are suppressed by
# cmake/tsan-suppressions.txt, which the tests are pointed at.
string(TOLOWER "${VEXMIRA_SANITIZE}" VEXMIRA_SANITIZE_MODE)
if(VEXMIRA_SANITIZE_MODE STREQUAL "thread")
  set(VEXMIRA_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${VEXMIRA_SANITIZER_FLAGS} -O1)
  add_link_options(${VEXMIRA_SANITIZER_FLAGS})
  set(VEXMIRA_SANITIZER_TEST_ENVIRONMENT
      "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${CMAKE_SOURCE_DIR}/cmake/tsan-suppressions.txt")
elseif(VEXMIRA_SANITIZE)
  set(VEXMIRA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${VEXMIRA_SANITIZER_FLAGS} -O1)
  add_link_options(${VEXMIRA_SANITIZER_FLAGS})
  # Qt, fontconfig and the GL driver keep memory until the process ends (and
  # the library keeps its own QApplication on purpose), so leak reports would
  # be about them: leak detection is off for tests and the programs they run.
  # One variable: ctest's ENVIRONMENT list passes through gtest discovery.
  set(VEXMIRA_SANITIZER_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The fuzz targets steer by the coverage of the code they reach, so a fuzzing
# build carries libFuzzer's instrumentation (but not its main) throughout.
if(VEXMIRA_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VEXMIRA_BUILD_FUZZERS needs clang (libFuzzer), e.g. -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
