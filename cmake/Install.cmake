# `cmake --install` lays the game out as a Linux desktop game: the binary in bin/, its data in
# share/kerbside (found from the binary as ../share/kerbside), the menu entry, icons, AppStream
# metadata and the manual page where desktops and package tools look for them.
set(KERBSIDE_APP_ID org.kerbside.Kerbside)
# Installing and packaging take what is built (make package builds first); a package made
# during the tests must not start a build of the whole tree of its own.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kerbside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/levels DESTINATION ${CMAKE_INSTALL_DATADIR}/kerbside
        FILES_MATCHING PATTERN "*.json")
install(FILES ${CMAKE_SOURCE_DIR}/config/kerbside.json DESTINATION ${CMAKE_INSTALL_DATADIR}/kerbside/config)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${KERBSIDE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${KERBSIDE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${KERBSIDE_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/kerbside.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${KERBSIDE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
