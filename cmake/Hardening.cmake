# Hardened builds, as Debian builds its packages: a stack protector, fortified libc calls, a
# position-independent executable, and full RELRO with every symbol bound at start.
# A packager's dpkg-buildflags (exported by dpkg-buildpackage) come on top: CMake reads CXXFLAGS
# and LDFLAGS itself on the first configure; CPPFLAGS, which it does not read, are added here.
option(KERBSIDE_HARDEN "Build with stack protector, _FORTIFY_SOURCE, PIE and full RELRO" ON)
if(KERBSIDE_HARDEN AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection)
  # Fortify needs the optimiser; debug builds (and their sanitizers) go without.
  if(NOT "$ENV{CPPFLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
if(DEFINED ENV{CPPFLAGS})
  separate_arguments(KERBSIDE_ENV_CPPFLAGS UNIX_COMMAND "$ENV{CPPFLAGS}")
  add_compile_options(${KERBSIDE_ENV_CPPFLAGS})
endif()
