# Headers that nearly every source needs. Only stable third-party ones belong here.
set(WOLFPACK_PRECOMPILED
  <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <span> <stdexcept> <string> <string_view> <tuple> <unordered_map> <vector>
  <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# A layer is every source below one folder. Its include path holds a link to that folder alone, so a
# layer sees only the layers it USES and an upward include does not compile. Layers are object
# libraries because classes, frame systems and importers register themselves.
function(wolfpack_layer name folder)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(include_root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${include_root}/${name} SYMBOLIC)
  set(closure ${name})
  foreach(used ${ARG_USES})
    list(APPEND closure ${WOLFPACK_CLOSURE_${used}})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set(WOLFPACK_CLOSURE_${name} ${closure} PARENT_SCOPE)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_USES})
    return()
  endif()

  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC libraries ${ARG_USES})
  if(name STREQUAL "engine")
    target_precompile_headers(engine PRIVATE ${WOLFPACK_PRECOMPILED})
  else()
    target_precompile_headers(${name} REUSE_FROM engine)
  endif()
endfunction()

# A program made of one layer, everything below it, and SOURCES.
function(wolfpack_program name layer)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;SOURCES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${WOLFPACK_CLOSURE_${layer}} ${ARG_LIBRARIES})
endfunction()

# Packs a content folder into <build>/<name> as the target packed-<name>. Further arguments name the
# folders that its project.lua includes.
function(wolfpack_content name folder)
  set(patterns ${folder} ${ARGN})
  list(TRANSFORM patterns REPLACE ".+" "${CMAKE_SOURCE_DIR}/\\0/*")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}/resources.pack
    COMMAND wolfpack-pack ${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${name}
    DEPENDS wolfpack-pack ${files}
    COMMENT "Packing ${folder}")
  add_custom_target(packed-${name} DEPENDS ${CMAKE_BINARY_DIR}/${name}/resources.pack)
endfunction()
