# Shared build helpers for the subsystem libraries and their tests.

function(tegrion_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TEGRION_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tegrion_library(<folder> [DEPS libs...])
# Builds src/<folder>/*.cpp into the static library tegrion_<folder>.
function(tegrion_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(tegrion_${folder} STATIC ${sources})
  target_include_directories(tegrion_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(tegrion_${folder} PUBLIC ${ARG_DEPS})
  tegrion_warnings(tegrion_${folder})
endfunction()

# tegrion_test(<folder> [DEPS libs...])
# Builds tests/<folder>/*.cpp into test_<folder> and registers each test with ctest.
function(tegrion_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE tegrion_testmain ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${folder} PRIVATE TEGRION_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  tegrion_warnings(test_${folder})
  gtest_discover_tests(test_${folder}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
               TIMEOUT 300)
endfunction()
