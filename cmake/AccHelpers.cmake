# The project's one way of declaring libraries, programs, tests and benchmarks.
#
#   add_acc_library(name SOURCES ... [PUBLIC_LIBS ...] [LIBS ...] [STATIC] [RUNTIME] [DIRECT_CALLS])
#   add_acc_program(name SOURCES ... [LIBS ...] [RUNTIME] [APLICACION])
#   add_acc_test(name SOURCES ... [LIBS ...] [LABELS unit|db|ui ...])
#   add_acc_benchmark(name SOURCES ... [LIBS ...])
#   add_acc_fuzz_target(name SOURCES ... [LIBS ...] CORPUS dir-or-file ...)
#
# PUBLIC_LIBS are the dependencies that appear in the library's headers; LIBS the rest.
# The folder above a module is its include root, so code includes "vb/variant.h".
#
# DIRECT_CALLS binds the library's calls to its own functions when it is linked, so they skip the
# PLT and can be inlined (no symbol interposition): for libraries whose inner loops call across
# their own files, as the script engine's do.
#
# RUNTIME marks what the installed system needs beside what the main program links: the
# programs it runs or starts and the libraries loaded by name. The target `acc_runtime` builds
# exactly those (and what they link), so that starting the program never waits for the tests.
# APLICACION places a program the shell starts in the installation's Aplicaciones folder
# (build/Aplicaciones in a build tree) instead of bin/.

add_custom_target(acc_runtime)

# Runs a test program in a temporary home with its own XDG folders, removed afterwards.
set(ACC_TEST_HOME_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-in-test-home)

function(add_acc_library name)
  cmake_parse_arguments(ARG "STATIC;RUNTIME;DIRECT_CALLS" "" "SOURCES;PUBLIC_LIBS;LIBS" ${ARGN})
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
  if(ARG_DIRECT_CALLS)
    target_compile_options(${name} PRIVATE -fno-semantic-interposition)
    if(NOT ARG_STATIC)
      target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
    endif()
  endif()
  if(ARG_RUNTIME)
    add_dependencies(acc_runtime ${name})
  endif()
endfunction()

function(add_acc_program name)
  cmake_parse_arguments(ARG "RUNTIME;APLICACION" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_APLICACION)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/Aplicaciones)
  endif()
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
  # Every test runs in a fresh home of its own (see run-in-test-home), under a pinned locale.
  add_test(NAME ${name}
    COMMAND ${ACC_TEST_HOME_RUNNER} $<TARGET_FILE:${name}>)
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

# A fuzz target is a harness that defines LLVMFuzzerTestOneInput (and, when it needs set-up,
# LLVMFuzzerInitialize). The normal build links it with fuzz/replay.cpp into <name>_replay, a
# CTest test that feeds it every file of its corpus once, so a fixed fault stays fixed without a
# fuzzer; inputs named in fuzz/known-failures.txt are skipped. Configured with clang and
# -DACC_FUZZ=ON it is also linked with libFuzzer into <name>_fuzzer, and a line of
# fuzz-targets.tsv in the build folder gives `make fuzz` its program and seed corpus.
function(add_acc_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  set(corpus)
  foreach(entry IN LISTS ARG_CORPUS)
    cmake_path(ABSOLUTE_PATH entry BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    list(APPEND corpus ${path})
  endforeach()

  add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay.cpp)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  add_test(NAME fuzz_replay_${name}
    COMMAND ${ACC_TEST_HOME_RUNNER} $<TARGET_FILE:${name}_replay> --known-failures ${PROJECT_SOURCE_DIR}/fuzz/known-failures.txt
            ${corpus})
  set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS unit
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")

  if(ACC_FUZZ)
    add_executable(${name}_fuzzer ${ARG_SOURCES})
    target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LIBS})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name}_fuzzer)
    list(JOIN corpus "\t" seeds)
    set_property(GLOBAL APPEND_STRING PROPERTY ACC_FUZZ_MANIFEST
      "${name}\t$<TARGET_FILE:${name}_fuzzer>\t${seeds}\n")
  endif()
endfunction()
