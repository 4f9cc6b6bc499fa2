# sniper_test(NAME SOURCES... [ENVIRONMENT VAR=VALUE...]): one GoogleTest executable linked to the
# engine, run by CTest with the game's data folder and any extra environment given.
function(sniper_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ENVIRONMENT")
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE sniper_test_support GTest::gtest GTest::gmock sniper_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SNIPER_ASSETS=${SNIPER_ASSETS_DIR};${ARG_ENVIRONMENT}")
endfunction()
