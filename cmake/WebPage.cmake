# The browser build's page in the build folder: index.html, kerbside.js, kerbside.wasm and
# kerbside.data (the levels, the config and the font, which the browser cannot find through
# fontconfig; it comes from Debian's fonts-dejavu-core at build time).
set(KERBSIDE_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${KERBSIDE_WEB_FONT})
  message(FATAL_ERROR "${KERBSIDE_WEB_FONT} is missing: install fonts-dejavu-core (scripts/install-deps --web)")
endif()
file(GLOB_RECURSE KERBSIDE_WEB_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/levels/* ${CMAKE_SOURCE_DIR}/config/*)
set(KERBSIDE_WEB_SAVES ${CMAKE_SOURCE_DIR}/web/saves.js)

# Emscripten's clang warns where g++ does not: coroutines from std::experimental (see
# WebLibraries.cmake), constants that only some builds use, coroutines that loop for good, and
# the $0 of EM_ASM, and fields that only the desktop twin of a file uses.
target_compile_options(kerbside_warnings INTERFACE -Wno-deprecated-experimental-coroutine -Wno-unused-const-variable
  -Wno-infinite-recursion -Wno-dollar-in-identifier-extension -Wno-unused-private-field)

set_target_properties(kerbside PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(TARGET kerbside APPEND PROPERTY LINK_DEPENDS ${KERBSIDE_WEB_DATA} ${KERBSIDE_WEB_FONT} ${KERBSIDE_WEB_SAVES})
target_link_options(kerbside PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js -sEXPORTED_RUNTIME_METHODS=FS,callMain
  --pre-js ${KERBSIDE_WEB_SAVES}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/levels@/share/games/kerbside/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/config@/share/games/kerbside/config"
  "SHELL:--preload-file ${KERBSIDE_WEB_FONT}@/share/games/kerbside/fonts/DejaVuSans-Bold.ttf")

foreach(asset index.html page.js page.css)
  configure_file(${CMAKE_SOURCE_DIR}/web/${asset} ${CMAKE_BINARY_DIR}/${asset} COPYONLY)
endforeach()
