# Libraries, and what each one may see.
#
# The direction of calls (game subsystems call lower-numbered ones and the engine; an engine folder calls only
# the engine folders below it; nothing but engine/ touches a platform library) is kept by the compiler, not by
# care:
#
# - Include scopes. Every include is written from the source root ("race/Car.h", "engine/core/Engine.h"), and no
#   library gets the source root on its include path. Each gets a folder of its own, <build>/scopes/<library>,
#   holding links to the source folders it may call: its own and those of the libraries it links, transitively.
#   An include that runs upward or sideways (race/ including a menus/ header, engine/core an engine/render one)
#   names a file that folder does not have, and the build stops with "No such file or directory". An include
#   that climbs out of its folder with ".." would get around that, so configuring refuses one.
#
# - Platform libraries. SDL2, OpenGL (epoxy), Bullet, OpenAL, SQLite, libpng and Dear ImGui are linked PRIVATE
#   to the engine library that wraps each (libcurl, which engine/platform opens at run time, gives it only its
#   headers), so their own include folders (SDL2, bullet, imgui) reach that library's sources only. Those whose
#   headers sit directly in a system folder (<curl/curl.h>, <AL/al.h>, <sqlite3.h>, <SDL2/SDL.h>, <epoxy/gl.h>,
#   <openssl/md5.h>, ...) would be found from anywhere, so every library that does not wrap or open one gets a
#   guard folder ahead of the system folders: a stub of each of that package's headers
#   that stops the build with "#error ... reaches the platform only through engine/". The JSON and XML readers
#   (nlohmann_json, pugixml) are part of engine/platform's interface and stay public.
#
# Tests and benchmarks are not game code: they see the whole source root and link what they exercise.

# velmora_warnings(target): the warning set. The test build (VELMORA_STRICT) turns every warning into an error.
function(velmora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor)
  if(VELMORA_STRICT)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

set(VELMORA_SCOPES_DIR ${CMAKE_BINARY_DIR}/scopes)
set_property(GLOBAL PROPERTY VELMORA_PLATFORM_PACKAGES "")

# velmora_platform(NAME target HEADERS entry...): a platform package, its imported target, and what of it sits in
# the system include folders (a folder such as "curl" or a file such as "sqlite3.h"), to be guarded.
function(velmora_platform name target)
  cmake_parse_arguments(P "" "" "HEADERS" ${ARGN})
  set(guard ${VELMORA_SCOPES_DIR}/guard-${name})
  set(stubs "")
  foreach(entry ${P_HEADERS})
    foreach(root ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
      if(IS_DIRECTORY ${root}/${entry})
        file(GLOB_RECURSE found RELATIVE ${root} ${root}/${entry}/*)
        list(APPEND stubs ${found})
      elseif(EXISTS ${root}/${entry})
        list(APPEND stubs ${entry})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES stubs)
  foreach(stub ${stubs})
    if(NOT EXISTS ${guard}/${stub})
      file(WRITE ${guard}/${stub}
           "#error \"<${stub}> is ${name}'s: game code reaches the platform only through engine/ (cmake/VelmoraLibrary.cmake)\"\n")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VELMORA_PLATFORM_PACKAGES ${name})
  set_property(GLOBAL PROPERTY VELMORA_PLATFORM_TARGET_${name} ${target})
endfunction()

# The source folders a library may include from: its own and its dependencies', transitively.
function(velmora_scope_folders out)
  set(folders "")
  foreach(dep ${ARGN})
    get_property(dep_folders GLOBAL PROPERTY VELMORA_FOLDERS_${dep})
    list(APPEND folders ${dep_folders})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# Makes <build>/scopes/<name>: a link per folder, under the folder's own path from the source root.
function(velmora_make_scope name)
  set(scope ${VELMORA_SCOPES_DIR}/${name})
  file(REMOVE_RECURSE ${scope})
  foreach(folder ${ARGN})
    get_filename_component(parent ${scope}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${scope}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# Gives `target` the include scope of `folders`, and the guard of every platform package outside `wraps`.
function(velmora_apply_scope target name folders wraps)
  velmora_make_scope(${name} ${folders})
  get_property(packages GLOBAL PROPERTY VELMORA_PLATFORM_PACKAGES)
  set(guards "")
  foreach(package ${packages})
    if(NOT package IN_LIST wraps)
      list(APPEND guards ${VELMORA_SCOPES_DIR}/guard-${package})
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_include_directories(${target} BEFORE PRIVATE ${VELMORA_SCOPES_DIR}/${name} ${guards})
endfunction()

# Refuses an include that climbs out of its folder, which would step around the scope.
function(velmora_check_includes dir)
  file(GLOB_RECURSE files ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](\\.\\./|/)")
    if(climbing)
      message(FATAL_ERROR "${f}: includes are written from the source root, not with \"..\" or an absolute path: ${climbing}")
    endif()
  endforeach()
endfunction()

# The folders a target of the sources under dir may include from: dir and what it calls.
function(velmora_own_scope out dir)
  velmora_check_includes(${dir})
  velmora_scope_folders(folders ${ARGN})
  list(PREPEND folders ${dir})
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# velmora_library(name dir [CALLS lib...] [WRAPS package...] [OPENS package...] [EXPOSES target...]): a library
# of every source under dir (static, or shared in the test build, where two dozen test programs would otherwise
# each carry their own copy of the whole game). CALLS are our libraries it may call, WRAPS the platform packages
# it alone may include and links privately, OPENS those it includes but loads itself at run time (their headers
# only), EXPOSES third-party libraries its own headers use. A folder with no sources yet becomes an interface
# library, so the graph stays whole.
function(velmora_library name dir)
  cmake_parse_arguments(L "" "" "CALLS;WRAPS;OPENS;EXPOSES" ${ARGN})
  velmora_own_scope(folders ${dir} ${L_CALLS})
  set_property(GLOBAL PROPERTY VELMORA_FOLDERS_${name} ${folders})
  set(platform "")
  foreach(package ${L_WRAPS})
    get_property(t GLOBAL PROPERTY VELMORA_PLATFORM_TARGET_${package})
    list(APPEND platform ${t})
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} ${VELMORA_LIBRARY_TYPE} ${sources})
    target_link_libraries(${name} PUBLIC ${L_CALLS} ${L_EXPOSES} PRIVATE ${platform})
    foreach(package ${L_OPENS})
      get_property(t GLOBAL PROPERTY VELMORA_PLATFORM_TARGET_${package})
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${t},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${t},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
    velmora_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_CALLS} ${L_EXPOSES} ${platform})
  endif()
  velmora_apply_scope(${name} ${name} "${folders}" "${L_WRAPS};${L_OPENS}")
endfunction()

# velmora_group(name lib...): one name for several libraries (the engine, the game); it may call what they may.
function(velmora_group name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  velmora_scope_folders(folders ${ARGN})
  set_property(GLOBAL PROPERTY VELMORA_FOLDERS_${name} ${folders})
endfunction()

# velmora_executable(name dir CALLS lib...): a program of game code, scoped as a library is.
function(velmora_executable name dir)
  cmake_parse_arguments(E "" "" "CALLS" ${ARGN})
  velmora_own_scope(folders ${dir} ${E_CALLS})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${E_CALLS})
  velmora_warnings(${name})
  velmora_apply_scope(${name} ${name} "${folders}" "")
endfunction()
