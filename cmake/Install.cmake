# `cmake --install` lays the game out as a Debian game: the binary in games/, its data in
# share/games/kerbside (found from the binary as ../share/games/kerbside, so no prefix puts it
# where the player's saves go), the menu entry, icons, AppStream metadata, the manual page and the
# licence where desktops and package tools look for them.
#
# Who to write to and where the game lives, in one place: a packager sets their own.
set(KERBSIDE_MAINTAINER "Kerbside developers <developers@kerbside.org>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(KERBSIDE_HOMEPAGE "https://kerbside.org/" CACHE STRING "The game's home page")
set(KERBSIDE_BUGTRACKER "${KERBSIDE_HOMEPAGE}issues" CACHE STRING "Where players report bugs")
set(KERBSIDE_SCREENSHOTS_URL "${KERBSIDE_HOMEPAGE}docs/screenshots/"
    CACHE STRING "Where the pictures of docs/screenshots/ are published")
set(KERBSIDE_INSTALL_GAMESDIR games)
set(KERBSIDE_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/kerbside)
set(KERBSIDE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kerbside)
# Installing and packaging take what is built (make package builds first); a package made
# during the tests must not start a build of the whole tree of its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Folders as Debian wants them, whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(KERBSIDE_DIST ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/${KERBSIDE_APP_ID}.metainfo.xml.in ${KERBSIDE_DIST}/${KERBSIDE_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${KERBSIDE_DIST}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${KERBSIDE_DIST}/changelog @ONLY)
# Debian wants the changelog compressed, without a time stamp.
add_custom_command(OUTPUT ${KERBSIDE_DIST}/changelog.gz
  COMMAND ${GZIP} -9nc ${KERBSIDE_DIST}/changelog > ${KERBSIDE_DIST}/changelog.gz
  DEPENDS ${KERBSIDE_DIST}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${KERBSIDE_DIST}/changelog.gz)

install(TARGETS kerbside RUNTIME DESTINATION ${KERBSIDE_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levels DESTINATION ${KERBSIDE_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/config/kerbside.json DESTINATION ${KERBSIDE_INSTALL_DATADIR}/config)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${KERBSIDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KERBSIDE_DIST}/${KERBSIDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${KERBSIDE_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/kerbside.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KERBSIDE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${KERBSIDE_DIST}/copyright ${KERBSIDE_DIST}/changelog.gz DESTINATION ${KERBSIDE_INSTALL_DOCDIR})
