# Every source directory builds one static library from all of its .cpp files,
# so adding a file never means editing a CMakeLists.txt.
function(qel_library name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(_srcs)
    add_library(${name} STATIC ${_srcs})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

# The directory a library's headers are included from.
function(qel_target_include name scope)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${ARGN})
  else()
    target_include_directories(${name} ${scope} ${ARGN})
  endif()
endfunction()

function(qel_link name scope)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} ${scope} ${ARGN})
  endif()
endfunction()

# Every engine header costs seconds of parsing (and, sanitized, instrumented
# inline code) per file that includes it; compiling a library's files eight at
# a time pays that once per batch. Names local to a file (static helpers,
# anonymous-namespace constants) must differ within a library.
# A batch hides a file that leans on names an earlier file of it brought in.
# The fuzz tree batches each library's files in the reverse order, so such a
# file meets its batch-mates' names in at most one of the trees and fails to
# compile in the other. QEL_UNITY=OFF compiles every file alone.
# A file that opens a namespace for its whole length (using namespace, other
# than the engine's own) is compiled alone: in a batch the directive would
# reach the files after it. Moving the directive into the file's anonymous
# namespace would not keep it in: a batch is one translation unit, with one
# anonymous namespace, whose members every later file sees.
# The test programs are batched too; their own tree order is passed as REVERSE
# (the sanitized and Release trees batch them the other way round).
option(QEL_UNITY "Compile the libraries and test programs in batches" ON)
function(qel_unity name)
  cmake_parse_arguments(_unity "" "REVERSE" "" ${ARGN})
  if(NOT DEFINED _unity_REVERSE)
    set(_unity_REVERSE ${QEL_FUZZ})
  endif()
  get_target_property(_type ${name} TYPE)
  if(NOT QEL_UNITY OR _type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  get_target_property(_srcs ${name} SOURCES)
  if(_unity_REVERSE)
    list(REVERSE _srcs)
    set_property(TARGET ${name} PROPERTY SOURCES ${_srcs})
  endif()
  foreach(_src ${_srcs})
    file(STRINGS ${_src} _opens REGEX "^using namespace ")
    list(FILTER _opens EXCLUDE REGEX "^using namespace cocos2d;")
    if(_opens)
      set_source_files_properties(${_src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
