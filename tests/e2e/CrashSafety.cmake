# test_crash_safety: saves written by child processes that are killed at random moments, and
# saves written into a full disk. Included from the top CMakeLists.txt.
#   ctest -R crash_safety              the suite's run (100 kills per case)
#   ctest -C soak -R crash_safety      the soak run (600 kills per case)
file(GLOB SV_CRASH_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set(SV_CRASH_DEPS sv_platform_core)
# The game's own save path, once the save system is built.
if(TARGET sv_persistence AND EXISTS ${PROJECT_SOURCE_DIR}/src/persistence/SaveSystem.cpp)
  list(APPEND SV_CRASH_DEPS sv_persistence)
else()
  list(FILTER SV_CRASH_SOURCES EXCLUDE REGEX "SaveSystemCrashTest\\.cpp$")
endif()
add_executable(test_crash_safety ${SV_CRASH_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/Main.cpp)
target_include_directories(test_crash_safety PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(test_crash_safety PRIVATE ${SV_CRASH_DEPS} GTest::gtest)
gtest_discover_tests(test_crash_safety TEST_PREFIX "crash_safety." DISCOVERY_TIMEOUT 60)
add_test(NAME crash_safety.soak COMMAND test_crash_safety CONFIGURATIONS soak)
set_tests_properties(crash_safety.soak PROPERTIES ENVIRONMENT "SV_CRASH_KILLS=600" LABELS soak)
