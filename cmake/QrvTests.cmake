# tests/support is a static library of fixtures and checks. Every other directory of tests/ that
# holds *.cpp files is one GoogleTest executable named after its path: tests/host/objects gives
# test_host_objects, tests/sheetmetal/QRVBendoraTools gives test_sheetmetal_QRVBendoraTools.
#
# A test executable links the whole product: host, sheet-metal library and companions. A test
# directory that holds a file named NO_LIBRARY_LINK links the host alone; its tests load the
# libraries themselves, from the paths in QRV_SHEETMETAL_LIBRARY and QRV_COMPANIONS_LIBRARY.
# Both are compile definitions of every test and variables of its environment under ctest.
#
# Tests see the include paths of the libraries, private ones too, but never the kernel's.

include(GoogleTest)

set(QRV_TEST_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/tests)
set(QRV_TEST_WORK_ROOT ${PROJECT_BINARY_DIR}/tests)

qrv_glob(support_sources tests/support/*.cpp)
qrv_add_library(qrvtestsupport STATIC ${support_sources})
qrv_precompile(qrvtestsupport <gtest/gtest.h> <gmock/gmock.h>)
target_include_directories(qrvtestsupport PUBLIC
    ${QRV_TEST_SOURCE_ROOT}/support ${host_internal_dirs} ${host_source_dirs} ${sheetmetal_include_dirs}
    ${sheetmetal_private_dirs} ${companion_private_dirs})
# Linking the support library never brings in the sheet-metal library: that is each test's choice.
target_link_libraries(qrvtestsupport PUBLIC qrvhost GTest::gmock)
# Fixtures that call the sheet-metal library itself live in tests/support/product, a library of
# their own that only the tests linking the whole product see. In the host's support library an
# object that the linker takes for a shared inline definition would drag their references to the
# library into a program that loads it at run time.
qrv_glob(product_support_sources tests/support/product/*.cpp)
if(product_support_sources)
  add_library(qrvtestproduct STATIC ${product_support_sources})
  qrv_reuse_precompiled(qrvtestproduct qrvtestsupport)
  target_include_directories(qrvtestproduct PUBLIC ${QRV_TEST_SOURCE_ROOT}/support/product)
  target_link_libraries(qrvtestproduct PUBLIC qrvtestsupport qrv_product)
endif()

set(library_paths QRV_SHEETMETAL_LIBRARY=$<TARGET_FILE:qrvsheetmetal>)
if(TARGET qrvcompanions)
  list(APPEND library_paths QRV_COMPANIONS_LIBRARY=$<TARGET_FILE:qrvcompanions>)
endif()
list(TRANSFORM library_paths REPLACE "=(.*)" "=\"\\1\"" OUTPUT_VARIABLE library_path_definitions)
target_compile_definitions(qrvtestsupport PUBLIC ${library_path_definitions})

set(test_environment QRV_RESOURCES=${PROJECT_SOURCE_DIR}/resources ${library_paths})
if(QRV_SANITIZE)
  list(APPEND test_environment UBSAN_OPTIONS=print_stacktrace=1
       ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
       LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp)
endif()

# A support library with its own main() replaces the one from GoogleMock.
if(EXISTS ${QRV_TEST_SOURCE_ROOT}/support/main.cpp)
  set(test_main GTest::gmock)
else()
  set(test_main GTest::gmock_main)
endif()

function(qrv_add_test_directory directory)
  file(RELATIVE_PATH relative ${QRV_TEST_SOURCE_ROOT} ${directory})
  string(MAKE_C_IDENTIFIER "test_${relative}" name)
  qrv_glob(sources tests/${relative}/*.cpp)
  add_executable(${name} ${sources})
  # Tests look up loaders in their own program with dlsym, as the host does in a library.
  set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
  qrv_reuse_precompiled(${name} qrvtestsupport)
  target_link_libraries(${name} PRIVATE qrvtestsupport ${test_main})
  # Where the program's sources, and the data beside them, are; __FILE__ may be relative to the build.
  target_compile_definitions(${name} PRIVATE QRV_TEST_SOURCE_DIR="${directory}")
  if(EXISTS ${directory}/NO_LIBRARY_LINK)
    add_dependencies(${name} qrvsheetmetal)
    if(TARGET qrvcompanions)
      add_dependencies(${name} qrvcompanions)
    endif()
  else()
    target_link_libraries(${name} PRIVATE qrv_product)
    if(TARGET qrvtestproduct)
      target_link_libraries(${name} PRIVATE qrvtestproduct)
    endif()
  endif()

  # Each executable runs in a scratch directory of its own in the build tree.
  set(work ${QRV_TEST_WORK_ROOT}/${relative})
  file(MAKE_DIRECTORY ${work})
  gtest_discover_tests(${name}
      WORKING_DIRECTORY ${work}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 600)
  # Test discovery splits list-valued properties, so the environment is set on the discovered
  # tests by a script that ctest reads after the discovery's own.
  set(environment_script ${PROJECT_BINARY_DIR}/${name}_environment.cmake)
  file(GENERATE OUTPUT ${environment_script} CONTENT
       "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${test_environment}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

qrv_glob_recurse(test_sources tests/*.cpp)
list(FILTER test_sources EXCLUDE REGEX "^${QRV_TEST_SOURCE_ROOT}/support/")
# A marker file appearing or going away re-runs the configuration too.
qrv_glob_recurse(test_markers tests/NO_LIBRARY_LINK)
set(test_directories)
foreach(source IN LISTS test_sources)
  get_filename_component(directory ${source} DIRECTORY)
  list(APPEND test_directories ${directory})
endforeach()
list(REMOVE_DUPLICATES test_directories)
foreach(directory IN LISTS test_directories)
  qrv_add_test_directory(${directory})
endforeach()

# Benchmarks: one program per bench/*.cpp, built with everything else but not run by ctest. Timings
# under the sanitizers mean nothing, so that build leaves them out.
qrv_glob(bench_sources bench/*.cpp)
if(QRV_SANITIZE)
  set(bench_sources)
endif()
foreach(source IN LISTS bench_sources)
  get_filename_component(stem ${source} NAME_WE)
  string(MAKE_C_IDENTIFIER "bench_${stem}" name)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE qrvtestsupport qrv_product benchmark::benchmark_main)
  # The parts drilled with 3D holes and patterned come from the fixtures of the whole product.
  if(TARGET qrvtestproduct)
    target_link_libraries(${name} PRIVATE qrvtestproduct)
  endif()
  qrv_reuse_precompiled(${name} qrvtestsupport)
endforeach()
# The tray's bench times the sample program's picture too.
if(TARGET bench_Tray)
  target_sources(bench_Tray PRIVATE ${PROJECT_SOURCE_DIR}/samples/Picture.cpp)
  target_include_directories(bench_Tray PRIVATE ${PROJECT_SOURCE_DIR}/samples)
endif()
