# One static library per source folder, and the include paths that hold the folders to their
# layers. Each folder gets an include root of its own in the build tree: a directory holding one
# link, <folder> -> src/<folder>, added PUBLIC to the folder's library. `#include "folder/File.h"`
# so resolves only for the target's own folder and the folders it links, and linking a folder
# brings that folder's root and nothing else. There is no include root over all of src/.
#
#   kerbside_folder_library(<target> <folder> [SOURCES file...] [PUBLIC dep...] [PRIVATE dep...])
#
# SOURCES (names in the folder) default to the folder's .cpp files that no other library of the
# same folder took. PUBLIC lists what the folder's headers include, PRIVATE what only its
# sources do. A file named *Web.cpp stands in for a desktop file in the browser build only.

set(KERBSIDE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)

# The include root of a source folder ("level", "platform/core"), made once.
function(kerbside_include_root folder out)
  string(REPLACE "/" "_" name ${folder})
  set(root ${KERBSIDE_INCLUDE_ROOTS}/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  # Headers read through the root keep the names they have in the tree (src/level/File.h) in
  # debug info and __FILE__; the last matching map wins, so this one beats the tree's own.
  target_compile_options(kerbside_relocatable INTERFACE -ffile-prefix-map=${root}/=src/)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(kerbside_folder_library target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
  get_property(taken GLOBAL PROPERTY KERBSIDE_TAKEN_SOURCES)
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${dir}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(taken)
      list(REMOVE_ITEM sources ${taken})
    endif()
  endif()
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/(FontLookup|QuietDeviceProbe)\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "Web\\.cpp$")
  endif()
  set_property(GLOBAL APPEND PROPERTY KERBSIDE_TAKEN_SOURCES ${sources})

  # A folder links only libraries declared before it, so the arrows between folders cannot loop
  # (static libraries otherwise may link each other round a circle).
  foreach(dep ${ARG_PUBLIC} ${ARG_PRIVATE})
    if(dep MATCHES "^kerbside_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${target} links ${dep}, which is not declared before it: folders may not loop")
    endif()
  endforeach()
  add_library(${target} STATIC ${sources})
  get_property(root GLOBAL PROPERTY KERBSIDE_ROOT_${folder})
  if(NOT root)
    kerbside_include_root(${folder} root)
    set_property(GLOBAL PROPERTY KERBSIDE_ROOT_${folder} ${root})
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE} kerbside_warnings kerbside_relocatable)
endfunction()

# A target compiled exactly as <library>'s own sources are (its include directories, links,
# definitions and options), for probes of what that library's files can include.
function(kerbside_compile_like target library)
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
    get_target_property(values ${library} ${property})
    if(values)
      set_property(TARGET ${target} PROPERTY ${property} ${values})
    endif()
  endforeach()
  get_target_property(links ${library} LINK_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${links})
endfunction()
