# sniper_test(NAME SOURCES... [USES_GL] [USES_JVM] [SCREENSHOTS] [ENVIRONMENT VAR=VALUE...]): one
# GoogleTest executable linked to the engine, run by CTest with the game's data folder. The extra
# environment is set by the test program itself, since test discovery passes only one value per
# property.
#
# USES_GL: the program draws through the software GL driver, whose dynamically loaded thread-local
# storage makes the leak checker's thread stopper crash at exit; such programs keep the address and
# undefined-behaviour checks in the sanitizer build and skip the leak check.
#
# USES_JVM: the program starts a Java VM, which keeps its memory for the life of the process; the
# leak check is skipped for it too.
#
# SCREENSHOTS: the program draws whole screens of the game's scenes (panels, HUD, street, levels)
# and saves them for review. With SNIPER_SCREENSHOT_TESTS off (the sanitizer and arm64 builds,
# where drawing them through the software GL driver takes far longer than anything they check) it
# is neither built nor run; `make test` runs it.
#
# With SNIPER_ENGINE_TESTS off (the arm64 build, whose tests run emulated), the programs of engine/
# and tools/ are still defined, so their folders' settings apply, but neither built nor run.
#
# The entry point is compiled once for all of them; each program's environment is a one-line
# source generated beside it.
#
# Test code is compiled lighter than the game it drives, over one precompiled header of the test
# framework and the standard library (built with the entry point, reused by every test program and
# test helper library):
#   - where the build optimises, GCC optimises it for debugging only (-Og) and clang not at all
#     (clang's -Og is its -O1);
#   - where the build carries full debug information, it keeps line tables only;
#   - in the fuzzing build it carries no coverage hooks: only the fuzz targets are guided by them.
# The game and engine keep the build's own flags, so what the tests exercise is what ships; test
# code, about half of what a build compiles, takes less than half as long.
string(TOUPPER "${CMAKE_BUILD_TYPE}" sniperBuildType)
set(sniperBuildFlags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${sniperBuildType}} ")
add_library(sniper_test_flags INTERFACE)
if(sniperBuildFlags MATCHES " -O[1-3s] ")
  target_compile_options(sniper_test_flags INTERFACE $<IF:$<CXX_COMPILER_ID:Clang>,-O0,-Og>)
endif()
if(sniperBuildFlags MATCHES " -g ")
  target_compile_options(sniper_test_flags INTERFACE -g1)
endif()
if(SNIPER_FUZZ)
  target_compile_options(sniper_test_flags INTERFACE -fno-sanitize=fuzzer-no-link)
endif()

add_library(sniper_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
# The engine's definitions are the test programs' too, so the header compiled here fits them.
target_link_libraries(sniper_test_main PRIVATE GTest::gtest GTest::gmock engine_all sniper_test_flags
  sniper_warnings)
target_precompile_headers(sniper_test_main PRIVATE <gtest/gtest.h> <gmock/gmock.h> <algorithm>
  <array> <cmath> <filesystem> <fstream> <functional> <map> <memory> <optional> <set> <sstream>
  <string> <vector>)

# sniper_test_code(TARGET): compiles a test target's own sources the way the comment above says.
function(sniper_test_code target)
  target_link_libraries(${target} PRIVATE sniper_test_flags)
  target_precompile_headers(${target} REUSE_FROM sniper_test_main)
endfunction()

function(sniper_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "USES_GL;USES_JVM;SCREENSHOTS" "" "ENVIRONMENT")
  list(JOIN ARG_ENVIRONMENT "|" environment)
  string(REPLACE "\\" "\\\\" environment "${environment}")
  string(REPLACE "\"" "\\\"" environment "${environment}")
  set(environmentSource ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp)
  file(CONFIGURE OUTPUT ${environmentSource} @ONLY CONTENT
    "extern const char* const sniperTestEnvironment;\nconst char* const sniperTestEnvironment = \"${environment}\";\n")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${environmentSource})
  target_link_libraries(${name} PRIVATE sniper_test_main sniper_test_support GTest::gtest GTest::gmock
    sniper_warnings)
  sniper_test_code(${name})
  set(leakCheck "")
  if(ARG_USES_GL OR ARG_USES_JVM)
    set(leakCheck ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if((NOT SNIPER_ENGINE_TESTS AND folder MATCHES "^(engine|tools)(/|$)")
     OR (ARG_SCREENSHOTS AND NOT SNIPER_SCREENSHOT_TESTS))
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
  sniper_test_code(${name})
endfunction()
