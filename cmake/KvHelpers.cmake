# Shared build helpers: one warnings target, one way to declare a library,
# one way to declare a test executable.

add_library(kv_warnings INTERFACE)
target_compile_options(kv_warnings INTERFACE -Wall -Wextra -Wshadow -Wold-style-cast -Wpedantic)
if(KV_WERROR)
  target_compile_options(kv_warnings INTERFACE -Werror)
endif()

# kv_library(<name> SOURCES <files...> [DEPS <targets...>] [QT])
# A static library of one folder. QT switches AUTOMOC on.
function(kv_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE kv_warnings)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# kv_test(<name> SOURCES <files...> [DEPS <targets...>] [QT])
# One GoogleTest executable per library, linked with the shared test helpers
# (testsupport/). Qt tests use the shared main that selects the offscreen
# platform and pins the numeric locale.
function(kv_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kv_test_support GTest::gtest GTest::gmock kv_warnings)
  target_compile_definitions(${name} PRIVATE
    KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KV_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
    KV_BUILD_DATA_DIR="${KV_BUILD_DATA_DIR}")
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE kv_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(env "LC_ALL=C.UTF-8")
  if(ARG_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${env}")
endfunction()

# kv_bench(<name> SOURCES <files...> [DEPS <targets...>])
# A Google Benchmark program; built, never run as a test.
function(kv_bench name)
  if(NOT KV_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main kv_warnings)
  target_compile_definitions(${name} PRIVATE KV_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endfunction()

# kv_fuzz(<name> SOURCES <files...> [DEPS <targets...>])
# A libFuzzer target, only with -DKV_FUZZ=ON and clang.
function(kv_fuzz name)
  if(NOT KV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
