# The build tree looks like an install: share/games/kerbside beside the executable holds links to the
# levels and the config in the tree, so a run from build/<preset>/ finds them as an installed
# game would, and the unit tests (one folder down) find them one level up.
set(KERBSIDE_BUILD_DATA ${CMAKE_BINARY_DIR}/share/games/kerbside)
file(MAKE_DIRECTORY ${KERBSIDE_BUILD_DATA})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/levels ${KERBSIDE_BUILD_DATA}/levels SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/config ${KERBSIDE_BUILD_DATA}/config SYMBOLIC)

# The menu icon, painted by the game's own sprite code at the sizes desktops look for.
set(KERBSIDE_ICON_SIZES 16 32 48 64 128 256 512)
set(KERBSIDE_ICONS)
foreach(size ${KERBSIDE_ICON_SIZES})
  list(APPEND KERBSIDE_ICONS ${CMAKE_BINARY_DIR}/icons/${size}/kerbside.png)
endforeach()
add_custom_command(OUTPUT ${KERBSIDE_ICONS}
  COMMAND paint_icon ${CMAKE_BINARY_DIR}/icons ${KERBSIDE_ICON_SIZES}
  DEPENDS paint_icon
  COMMENT "Painting the menu icon")
add_custom_target(icons ALL DEPENDS ${KERBSIDE_ICONS})

# Debian wants manual pages compressed, without a time stamp.
find_program(GZIP gzip REQUIRED)
set(KERBSIDE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/kerbside.6.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
add_custom_command(OUTPUT ${KERBSIDE_MAN_PAGE}
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/dist/kerbside.6 > ${KERBSIDE_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/kerbside.6
  COMMENT "Compressing the manual page")
add_custom_target(man_page ALL DEPENDS ${KERBSIDE_MAN_PAGE})
