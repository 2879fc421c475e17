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
# Builds tests/<folder>/*.cpp into test_<folder> and registers each of its test suites with ctest.
function(tegrion_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE tegrion_testmain ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_link_libraries(test_${folder} PRIVATE quellordner)
  tegrion_warnings(test_${folder})
  # A batch includes its files, so GCC takes each for a header and warns wherever a test derives
  # from a fixture of its file's anonymous namespace. The warning guards real headers; the plain
  # build (TEGRION_UNITY=OFF) still gives it for them.
  if(TEGRION_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(test_${folder} PRIVATE -Wno-subobject-linkage)
  endif()
  # One ctest test per test suite, listed after each link (cmake/TegrionSuites.cmake).
  set(liste ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}_suiten.cmake)
  add_custom_command(TARGET test_${folder} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXE=$<TARGET_FILE:test_${folder}> -D OUT=${liste}
            -D TEST_ENV=QT_QPA_PLATFORM=offscreen -D TEST_TIMEOUT=900
            -D TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/TegrionSuites.cmake
    BYPRODUCTS ${liste}
    VERBATIM)
  # Until the program is built there is no list; ctest then names the missing program.
  set(huelle ${CMAKE_CURRENT_BINARY_DIR}/test_${folder}_include.cmake)
  file(WRITE ${huelle}
    "if(EXISTS \"${liste}\")\n  include(\"${liste}\")\nelse()\n"
    "  add_test(test_${folder}_NICHT_GEBAUT test_${folder}_NICHT_GEBAUT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${huelle})
endfunction()

# tegrion_finish_targets(): called once at the end of the top-level CMakeLists, when every target
# exists, so that libraries added by hand (the ui libraries) are treated like the others.
# - The headers of cmake/pch/tegrion_pch.h are compiled once for each kind of target (the Qt
#   modules it compiles against, test or not) and every target of that kind reuses them: one
#   precompiled header per target cost as much as it saved.
# - In the sanitizer build the test files compile without optimisation: their code runs once per
#   case, while the code they test keeps the build's optimisation; this halves their build.
function(_tegrion_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _tegrion_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The highest Qt module (widgets, gui or core) a target compiles against, followed through the
# libraries it links.
function(_tegrion_qt_stufe t out)
  set(stufe core)
  set(offen ${t})
  set(gesehen)
  while(offen)
    list(POP_FRONT offen x)
    if(x IN_LIST gesehen OR x MATCHES "\\$<" OR NOT TARGET ${x})
      continue()
    endif()
    list(APPEND gesehen ${x})
    if(x STREQUAL "Qt6::Widgets")
      set(stufe widgets)
    elseif(x STREQUAL "Qt6::Gui" AND stufe STREQUAL "core")
      set(stufe gui)
    endif()
    get_target_property(imp ${x} IMPORTED)
    if(NOT imp)
      get_target_property(libs ${x} LINK_LIBRARIES)
      if(libs)
        list(APPEND offen ${libs})
      endif()
    endif()
    get_target_property(ilibs ${x} INTERFACE_LINK_LIBRARIES)
    if(ilibs)
      list(APPEND offen ${ilibs})
    endif()
  endwhile()
  set(${out} ${stufe} PARENT_SCOPE)
endfunction()

function(tegrion_finish_targets)
  _tegrion_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(qt_core Qt6::Core)
  set(qt_gui Qt6::Gui)
  set(qt_widgets Qt6::Widgets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR NOT t MATCHES "^(tegrion|test_|bench_)"
       OR t MATCHES "^tegrion_pch_")
      continue()
    endif()
    set(test OFF)
    if(t MATCHES "^test_|^tegrion_testmain$")
      set(test ON)
      target_compile_definitions(${t} PRIVATE TEGRION_PCH_TESTS)
      if(TEGRION_SANITIZE)
        target_compile_options(${t} PRIVATE -O0)
      endif()
    endif()
    if(NOT TEGRION_PCH)
      continue()
    endif()
    _tegrion_qt_stufe(${t} stufe)
    set(wirt tegrion_pch_${stufe})
    if(test)
      string(APPEND wirt _test)
    endif()
    # The host compiles the headers with what its guests compile with: the same Qt module and
    # options, and for tests GoogleTest and the test defines.
    if(NOT TARGET ${wirt})
      add_library(${wirt} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/tegrion_pch.cpp)
      target_link_libraries(${wirt} PRIVATE ${qt_${stufe}})
      target_precompile_headers(${wirt} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/tegrion_pch.h)
      tegrion_warnings(${wirt})
      # Clang writes the headers' file times into its precompiled header; a fresh clone has new
      # times, so its header would differ byte for byte and every guest would miss the cache.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${wirt} PRIVATE -Xclang -fno-pch-timestamp)
      endif()
      if(test)
        target_link_libraries(${wirt} PRIVATE GTest::gtest GTest::gmock)
        target_compile_definitions(${wirt} PRIVATE TEGRION_PCH_TESTS)
        if(TEGRION_SANITIZE)
          target_compile_options(${wirt} PRIVATE -O0)
        endif()
      endif()
    endif()
    target_precompile_headers(${t} REUSE_FROM ${wirt})
  endforeach()
endfunction()
