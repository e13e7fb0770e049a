# Language level, warnings, sanitizers and the tools that make builds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Default symbol visibility on purpose: the component model relies on inline and static objects
# (registries, metaclasses) being unique across the shared objects of the process.
set(CMAKE_CXX_VISIBILITY_PRESET default)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
# Programs run straight from the build tree; CMake's build RPATH points them at lib/.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Kernel headers are seen as system headers (imported targets), so these never fight them.
add_compile_options(
    -Wall -Wextra -Wpedantic -Werror
    -Wnon-virtual-dtor -Wformat=2 -Wno-format-nonliteral)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wduplicated-cond -Wlogical-op)
else()
  # g++ is the compiler whose warnings gate a change; clang's own (the fuzz build) are shown only.
  add_compile_options(-Wno-error)
endif()

if(QRV_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The instrumentation misleads g++'s flow analysis into false "maybe uninitialized" reports;
  # the release build keeps that warning.
  add_compile_options(${sanitizers} -Wno-maybe-uninitialized)
  add_link_options(${sanitizers})
endif()

# The fuzz build (clang only) instruments every library for coverage and the sanitizers; the fuzz
# targets alone link libFuzzer's driver (fuzz/CMakeLists.txt).
if(QRV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (the fuzz preset)")
  endif()
  set(QRV_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(-fsanitize=fuzzer-no-link ${QRV_FUZZ_SANITIZERS})
  add_link_options(${QRV_FUZZ_SANITIZERS})
endif()

find_program(QRV_CCACHE ccache)
if(QRV_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # The sloppiness lets ccache cache compilations that use the precompiled header. No base
  # directory is set: it would turn __FILE__ into a path relative to the build tree.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${QRV_CCACHE})
endif()

# A shared library must resolve every symbol it uses from what it links, so that a missing
# definition shows up where it is missing rather than in whichever program links it first.
# clang links the sanitizer runtimes into programs only, so a fuzz build's libraries cannot be
# closed this way.
if(NOT QRV_FUZZ)
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-z,defs>)
endif()

find_program(QRV_MOLD mold)
if(QRV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Links a library with --no-as-needed, so that a library whose only use is its static
# initialisers stays a dependency of whatever links it.
set(CMAKE_LINK_LIBRARY_USING_QRV_WHOLE_LINK
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_QRV_WHOLE_LINK_SUPPORTED TRUE)

# The standard headers nearly every file includes; the kernel's are not among them.
set(QRV_STANDARD_HEADERS
    <algorithm> <array> <cmath> <concepts> <cstddef> <cstdint> <cstring> <functional> <map>
    <memory> <optional> <ostream> <set> <span> <sstream> <stdexcept> <string> <string_view>
    <unordered_map> <utility> <variant> <vector>)
