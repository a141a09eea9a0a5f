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

# What nearly every client file includes, directly or through its own header:
# the engine's umbrella headers and the standard library's usual ones. Parsing
# them takes half the compile time of a typical file.
set(QEL_ENGINE_PCH
  <algorithm> <cmath> <cstdio> <functional> <map> <memory> <string> <vector>
  [["cocos2d.h"]] [["ui/CocosGUI.h"]] [["cocostudio/CocoStudio.h"]])

# The tests' files include gtest and gmock besides.
set(QEL_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> ${QEL_ENGINE_PCH})

# Precompiles the given headers for a library or program, when QEL_PCH is on.
function(qel_precompile name)
  get_target_property(_type ${name} TYPE)
  if(QEL_PCH AND NOT _type STREQUAL "INTERFACE_LIBRARY")
    target_precompile_headers(${name} PRIVATE ${ARGN})
  endif()
endfunction()
