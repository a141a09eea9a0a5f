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
