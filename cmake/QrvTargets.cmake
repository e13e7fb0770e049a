# Helpers that turn the repository layout into targets.

# Files matching a pattern relative to the source tree, in one directory or (qrv_glob_recurse)
# in all directories below it. A new file re-runs the configuration at the next build.
function(qrv_glob out pattern)
  file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qrv_glob_recurse out pattern)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(qrv_glob_directories out pattern)
  file(GLOB found LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
  set(directories)
  foreach(path IN LISTS found)
    if(IS_DIRECTORY ${path})
      list(APPEND directories ${path})
    endif()
  endforeach()
  list(SORT directories)
  set(${out} ${directories} PARENT_SCOPE)
endfunction()

# Every directory below `root` that holds a header: the private include path of a library whose
# modules keep their headers beside their sources.
function(qrv_header_directories out root)
  qrv_glob_recurse(headers ${root}/*.h)
  set(directories)
  foreach(header IN LISTS headers)
    get_filename_component(directory ${header} DIRECTORY)
    list(APPEND directories ${directory})
  endforeach()
  list(REMOVE_DUPLICATES directories)
  set(${out} ${directories} PARENT_SCOPE)
endfunction()

function(qrv_precompile target)
  if(QRV_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(qrv_reuse_precompiled target from)
  if(QRV_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

# A library of the product. While a layer has no source yet, it is built from an empty one, so
# that everything linking it already builds.
function(qrv_add_library name kind)
  set(sources ${ARGN})
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/generated/${name}_empty.cpp)
    file(WRITE ${sources} "// ${name} has no sources yet.\n")
  endif()
  add_library(${name} ${kind} ${sources})
  qrv_precompile(${name} ${QRV_STANDARD_HEADERS})
endfunction()

# An interface target `alias` through which `library` is always linked with --no-as-needed.
function(qrv_add_linked_whole alias library)
  string(MAKE_C_IDENTIFIER ${alias} interface)
  add_library(${interface} INTERFACE)
  target_link_libraries(${interface} INTERFACE "$<LINK_LIBRARY:QRV_WHOLE_LINK,${library}>")
  add_library(${alias} ALIAS ${interface})
endfunction()
