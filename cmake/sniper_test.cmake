# sniper_test(NAME SOURCES... [ENVIRONMENT VAR=VALUE...]): one GoogleTest executable linked to the
# engine, run by CTest with the game's data folder. The extra environment is set by the test
# program itself, since test discovery passes only one value per property.
function(sniper_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ENVIRONMENT")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE sniper_test_support GTest::gtest GTest::gmock sniper_warnings)
  if(ARG_ENVIRONMENT)
    list(JOIN ARG_ENVIRONMENT "|" environment)
    target_compile_definitions(${name} PRIVATE SNIPER_TEST_ENVIRONMENT="${environment}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SNIPER_ASSETS=${SNIPER_ASSETS_DIR}")
endfunction()
