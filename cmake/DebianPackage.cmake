# The Debian package of the Linux programs, morvaset_<version>_amd64.deb, for
# monitors that run plugins (Icinga 2, Naemon, Nagios, Checkmk):
#   /usr/bin/morvaset, /usr/bin/morvaset-capture  the programs
#   /usr/lib/nagios/plugins/check_morvaset        the sensor as a plugin, with /etc/morvaset as its home folder
#   /etc/morvaset/Morvaset.ini                    the settings, a conffile: the plugin dialect
#   /usr/share/doc/morvaset/                      the guide, the README, the copyright file, a profile template
#   /usr/lib/morvaset/relink/                     what Snap7's LGPL-3.0 asks of a program that links it
#                                                 statically: its sources, our code as object files and the
#                                                 commands that relink both programs
# Build with the target package_deb, or run cpack -G DEB in a build folder after a build.
set(MORVASET_DEBIAN_MAINTAINER "Morvaset maintainers <maintainers@morvaset.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

# The relink kit's object files, without their debug information (a fifth of the size).
set(MORVASET_RELINK_KIT ${CMAKE_BINARY_DIR}/relink-kit)
set(MORVASET_RELINK_OBJECTS
  ${MORVASET_RELINK_KIT}/libmorvaset_core.a ${MORVASET_RELINK_KIT}/main.cpp.o
  ${MORVASET_RELINK_KIT}/libmorvaset_capture.a ${MORVASET_RELINK_KIT}/capture_main.cpp.o)
add_custom_command(OUTPUT ${MORVASET_RELINK_OBJECTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVASET_RELINK_KIT}
  COMMAND ${CMAKE_STRIP} --strip-debug -o ${MORVASET_RELINK_KIT}/libmorvaset_core.a $<TARGET_FILE:morvaset_core>
  COMMAND ${CMAKE_STRIP} --strip-debug -o ${MORVASET_RELINK_KIT}/main.cpp.o $<TARGET_OBJECTS:morvaset>
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_RELINK_KIT}/libmorvaset_capture.a $<TARGET_FILE:morvaset_capture>
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_RELINK_KIT}/capture_main.cpp.o $<TARGET_OBJECTS:morvaset_capture_program>
  DEPENDS morvaset morvaset_capture_program $<TARGET_FILE:morvaset_core> $<TARGET_FILE:morvaset_capture>
  VERBATIM)
add_custom_target(morvaset_relink_kit ALL DEPENDS ${MORVASET_RELINK_OBJECTS})

install(TARGETS morvaset morvaset_capture_program RUNTIME DESTINATION bin)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/dist/debian/check_morvaset DESTINATION lib/nagios/plugins)
install(FILES ${PROJECT_SOURCE_DIR}/dist/debian/Morvaset.ini DESTINATION /etc/morvaset)
install(FILES ${PROJECT_SOURCE_DIR}/docs/install.md ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/dist/debian/copyright DESTINATION share/doc/morvaset)
install(FILES ${PROJECT_SOURCE_DIR}/dist/profiles/Template.Prf DESTINATION share/doc/morvaset/examples)
install(DIRECTORY ${SNAP7_DIR}/src/ DESTINATION lib/morvaset/relink/snap7)
install(FILES ${MORVASET_RELINK_OBJECTS} DESTINATION lib/morvaset/relink)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/dist/relink/relink.sh DESTINATION lib/morvaset/relink)

# dpkg keeps an administrator's changes to a conffile over upgrades; CPack
# marks none by itself.
set(MORVASET_DEBIAN_CONTROL ${CMAKE_BINARY_DIR}/debian-control)
file(CONFIGURE OUTPUT ${MORVASET_DEBIAN_CONTROL}/conffiles CONTENT "/etc/morvaset/Morvaset.ini\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvaset)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MORVASET_DEBIAN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies as dpkg-shlibdeps finds them in the programs (the C
# library: the C++ runtime is linked in).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${MORVASET_DEBIAN_CONTROL}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "watches the program blocks of Siemens S7 controllers")
# The first line of the Description field is the summary; these lines follow it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvaset connects to an S7 controller, lists its program blocks and compares
them with the blocks that a profile describes: new, missing and changed
blocks are reported to the network monitor that runs it. The package holds
the sensor, the profile capture and the monitoring plugin check_morvaset,
whose home folder with the profiles is /etc/morvaset.")
include(CPack)

add_custom_target(package_deb
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS morvaset morvaset_capture_program morvaset_relink_kit
  COMMENT "Packing the Debian package"
  VERBATIM)
