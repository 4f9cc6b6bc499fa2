# sniper_test(NAME SOURCES... [USES_GL] [USES_JVM] [ENVIRONMENT VAR=VALUE...]): one GoogleTest executable linked
# to the engine, run by CTest with the game's data folder. The extra environment is set by the test
# program itself, since test discovery passes only one value per property.
#
# USES_GL: the program draws through the software GL driver, whose dynamically loaded thread-local
# storage makes the leak checker's thread stopper crash at exit; such programs keep the address and
# undefined-behaviour checks in the sanitizer build and skip the leak check.
#
# USES_JVM: the program starts a Java VM, which keeps its memory for the life of the process; the
# leak check is skipped for it too.
#
# With SNIPER_ENGINE_TESTS off (the arm64 build, whose tests run emulated), the programs of engine/
# and tools/ are still defined, so their folders' settings apply, but neither built nor run.
#
# The entry point is compiled once for all of them; each program's environment is a one-line
# source generated beside it.
add_library(sniper_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(sniper_test_main PRIVATE GTest::gtest sniper_warnings)

function(sniper_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "USES_GL;USES_JVM" "" "ENVIRONMENT")
  list(JOIN ARG_ENVIRONMENT "|" environment)
  string(REPLACE "\\" "\\\\" environment "${environment}")
  string(REPLACE "\"" "\\\"" environment "${environment}")
  set(environmentSource ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp)
  file(CONFIGURE OUTPUT ${environmentSource} @ONLY CONTENT
    "extern const char* const sniperTestEnvironment;\nconst char* const sniperTestEnvironment = \"${environment}\";\n")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${environmentSource})
  target_link_libraries(${name} PRIVATE sniper_test_main sniper_test_support GTest::gtest GTest::gmock
    sniper_warnings)
  set(leakCheck "")
  if(ARG_USES_GL OR ARG_USES_JVM)
    set(leakCheck ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT SNIPER_ENGINE_TESTS AND folder MATCHES "^(engine|tools)(/|$)")
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SNIPER_ASSETS=${SNIPER_ASSETS_DIR}" ${leakCheck})
endfunction()

# sniper_test_support(NAME SOURCES... [LINKS targets...]): the test helpers of one folder, a static
# library that the folder's test programs (and other folders' ones) link.
function(sniper_test_support name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LINKS")
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PUBLIC sniper_test_support GTest::gtest GTest::gmock ${ARG_LINKS}
    PRIVATE sniper_warnings)
endfunction()
