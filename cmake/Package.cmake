# `make package`: a .deb of the install tree. Its dependencies are worked out by dpkg-shlibdeps
# from the libraries the binary links, plus the font the game draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kerbside)
set(CPACK_PACKAGE_VENDOR "Kerbside")
set(CPACK_PACKAGE_CONTACT "${KERBSIDE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KERBSIDE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KERBSIDE_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game")
# Below the summary, wrapped for dpkg: no line past 80 characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Drive through the destination markers to your parking spot before the
countdown runs out, in a parking lot and in the city, with pedals and a
draggable steering wheel, the keyboard or a gamepad. Five cars to choose,
paint and unlock, four driving instructors and thirty levels, each with one
to three stars for the time left.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
