# The project's one way of declaring libraries, programs, tests and benchmarks.
#
#   add_acc_library(name SOURCES ... [PUBLIC_LIBS ...] [LIBS ...] [STATIC] [RUNTIME])
#   add_acc_program(name SOURCES ... [LIBS ...] [RUNTIME])
#   add_acc_test(name SOURCES ... [LIBS ...] [LABELS unit|db|ui ...])
#   add_acc_benchmark(name SOURCES ... [LIBS ...])
#
# PUBLIC_LIBS are the dependencies that appear in the library's headers; LIBS the rest.
# The folder above a module is its include root, so code includes "vb/variant.h".
#
# RUNTIME marks what the installed system needs beside what the main program links: the
# programs it runs or starts and the libraries loaded by name. The target `acc_runtime` builds
# exactly those (and what they link), so that starting the program never waits for the tests.

add_custom_target(acc_runtime)

function(add_acc_library name)
  cmake_parse_arguments(ARG "STATIC;RUNTIME" "" "SOURCES;PUBLIC_LIBS;LIBS" ${ARGN})
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  # Only the parent: a module's own folder on the path would let its headers shadow system ones
  # (a "strings.h" of ours hides the C library's).
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/..>)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
  if(ARG_RUNTIME)
    add_dependencies(acc_runtime ${name})
  endif()
endfunction()

function(add_acc_program name)
  cmake_parse_arguments(ARG "RUNTIME" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_RUNTIME)
    add_dependencies(acc_runtime ${name})
  endif()
endfunction()

function(add_acc_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ACC_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    ACC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ACC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

function(add_acc_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
