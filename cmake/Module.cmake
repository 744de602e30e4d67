# sv_module(NAME DIRS <folders under src/> DEPS <targets>)
#
# One static library per module, made of every .cpp directly inside the listed folders,
# and one test program made of every .cpp inside the same folders under tests/.
# A module with no sources yet is an interface library, so the module list can name
# folders before they are written.
include(GoogleTest)

function(sv_module NAME)
  cmake_parse_arguments(M "" "" "DIRS;DEPS;TEST_DEPS" ${ARGN})
  set(srcs "")
  set(tests "")
  foreach(dir IN LISTS M_DIRS)
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    file(GLOB dir_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    list(APPEND srcs ${dir_srcs})
    list(APPEND tests ${dir_tests})
  endforeach()

  set(target sv_${NAME})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${target} PUBLIC SV_ASSET_DIR="${PROJECT_SOURCE_DIR}/assets")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  if(SV_BUILD_TESTS AND tests)
    add_executable(test_${NAME} ${tests})
    target_include_directories(test_${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${NAME} PRIVATE ${target} ${M_TEST_DEPS} sv_testsupport GTest::gmock GTest::gtest)
    target_compile_definitions(test_${NAME} PRIVATE SV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(test_${NAME} TEST_PREFIX "${NAME}." DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  endif()
endfunction()
