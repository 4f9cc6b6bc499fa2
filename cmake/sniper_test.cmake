# sniper_test(NAME SOURCES...): one GoogleTest executable linked to the engine, run by CTest.
function(sniper_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE sniper_test_support GTest::gtest GTest::gmock sniper_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "SNIPER_ASSETS=${SNIPER_ASSETS_DIR}")
endfunction()
