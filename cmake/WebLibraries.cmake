# The web build's libraries under the names the desktop's find_package and pkg-config give them,
# so the targets link the same way on both. SDL2, Bullet, SQLite and zlib are the ones
# scripts/build-web-deps made from Debian's sources; OpenGL (WebGL2) and OpenAL (Web Audio) are
# emscripten's own; the header-only libraries are the system's.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-web-deps --prefix
  OUTPUT_VARIABLE KERBSIDE_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE missing)
if(missing)
  message(FATAL_ERROR "The web build's libraries are not built yet: run scripts/install-deps --web (or make web)")
endif()
message(STATUS "Web libraries: ${KERBSIDE_WEB_DEPS}")

# Only these folders of /usr/include: the rest would shadow emscripten's own C library.
set(KERBSIDE_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
foreach(dir glm nlohmann stb)
  file(MAKE_DIRECTORY ${KERBSIDE_WEB_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${KERBSIDE_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

# (Written only when changed, so a configure run rebuilds nothing.)
# Emscripten's OpenAL has no extension header: these are the extension names the game asks for at
# run time (emscripten's OpenAL can pause; it has no loopback device, so that is never used).
file(CONFIGURE OUTPUT ${KERBSIDE_WEB_HEADERS}/AL/alext.h @ONLY CONTENT [=[
#pragma once
#include <AL/alc.h>
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_SHORT_SOFT 0x1402
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef ALCboolean (*LPALCISRENDERFORMATSUPPORTEDSOFT)(ALCdevice*, ALCsizei, ALCenum, ALCenum);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice*);
]=])

# Emscripten's libc++ keeps C++20 coroutines in std::experimental, where its clang also looks.
file(CONFIGURE OUTPUT ${KERBSIDE_WEB_HEADERS}/coroutine @ONLY CONTENT [=[
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
]=])

function(kerbside_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  if(ARG_INCLUDE)
    target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDE})
  endif()
  foreach(lib ${ARG_LIBS})
    target_link_libraries(${name} INTERFACE ${KERBSIDE_WEB_DEPS}/lib/lib${lib}.a)
  endforeach()
  if(ARG_OPTIONS)
    target_link_options(${name} INTERFACE ${ARG_OPTIONS})
  endif()
endfunction()

kerbside_web_library(SDL2::SDL2 INCLUDE ${KERBSIDE_WEB_DEPS}/include/SDL2 LIBS SDL2)
kerbside_web_library(PkgConfig::BULLET INCLUDE ${KERBSIDE_WEB_DEPS}/include/bullet
  LIBS BulletDynamics BulletCollision LinearMath)
kerbside_web_library(SQLite::SQLite3 INCLUDE ${KERBSIDE_WEB_DEPS}/include LIBS sqlite3)
kerbside_web_library(ZLIB::ZLIB INCLUDE ${KERBSIDE_WEB_DEPS}/include LIBS z)
kerbside_web_library(OpenAL::OpenAL OPTIONS -lopenal)
kerbside_web_library(glm::glm INCLUDE ${KERBSIDE_WEB_HEADERS})
kerbside_web_library(nlohmann_json::nlohmann_json INCLUDE ${KERBSIDE_WEB_HEADERS})
kerbside_web_library(PkgConfig::STB INCLUDE ${KERBSIDE_WEB_HEADERS}/stb)
# GL comes with emscripten and fonts with the page; there are no threads.
kerbside_web_library(PkgConfig::EPOXY)
kerbside_web_library(PkgConfig::FONTCONFIG)
kerbside_web_library(Threads::Threads)
set(BULLET_INCLUDE_DIRS ${KERBSIDE_WEB_DEPS}/include/bullet)
set(STB_INCLUDE_DIRS ${KERBSIDE_WEB_HEADERS}/stb)
# What the desktop finds in /usr/include (<SDL2/...>, <sqlite3.h>, <zlib.h>) every target finds here.
include_directories(SYSTEM ${KERBSIDE_WEB_DEPS}/include)
