# The install package of the Windows program: Morvaset-<version>-win64.zip
# with the program and the profile capture, a sample settings file and profiles, the install guide,
# and what Snap7's LGPL-3.0 asks of a program that links it statically: the
# licence texts, Snap7's sources and our code as object files with the
# commands that relink them. Build with the target package_zip.

set(MORVASET_PACKAGE_NAME Morvaset-${PROJECT_VERSION}-win64)
set(MORVASET_PACKAGE_ROOT ${CMAKE_BINARY_DIR}/package)
set(MORVASET_PACKAGE_DIR ${MORVASET_PACKAGE_ROOT}/${MORVASET_PACKAGE_NAME})
set(MORVASET_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/${MORVASET_PACKAGE_NAME}.zip)
file(GLOB MORVASET_SAMPLE_PROFILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/sample/profiles/*.Prf ${PROJECT_SOURCE_DIR}/dist/profiles/*.Prf)
file(MAKE_DIRECTORY ${MORVASET_PACKAGE_ROOT})

add_custom_target(package_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${MORVASET_PACKAGE_DIR} ${MORVASET_PACKAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory
    ${MORVASET_PACKAGE_DIR}/profiles ${MORVASET_PACKAGE_DIR}/licences ${MORVASET_PACKAGE_DIR}/relink
  # Debug information stays in the build; the probe gets the lean program.
  COMMAND ${CMAKE_STRIP} -o ${MORVASET_PACKAGE_DIR}/Morvaset.exe $<TARGET_FILE:morvaset>
  COMMAND ${CMAKE_STRIP} -o ${MORVASET_PACKAGE_DIR}/MorvasetCapture.exe $<TARGET_FILE:morvaset_capture_program>
  COMMAND ${CMAKE_COMMAND} -E copy
    ${PROJECT_SOURCE_DIR}/dist/Morvaset.ini ${PROJECT_SOURCE_DIR}/docs/install.md ${MORVASET_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${MORVASET_SAMPLE_PROFILES} ${MORVASET_PACKAGE_DIR}/profiles
  COMMAND ${CMAKE_COMMAND} -E copy
    ${SNAP7_DIR}/lgpl-3.0.txt ${SNAP7_DIR}/gpl.txt ${PROJECT_SOURCE_DIR}/dist/NOTICE.txt
    ${MORVASET_PACKAGE_DIR}/licences
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SNAP7_DIR}/src ${MORVASET_PACKAGE_DIR}/relink/snap7
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/dist/relink/relink.sh ${MORVASET_PACKAGE_DIR}/relink
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_PACKAGE_DIR}/relink/libmorvaset_core.a $<TARGET_FILE:morvaset_core>
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_PACKAGE_DIR}/relink/main.cpp.obj $<TARGET_OBJECTS:morvaset>
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_PACKAGE_DIR}/relink/libmorvaset_capture.a $<TARGET_FILE:morvaset_capture>
  COMMAND ${CMAKE_STRIP} --strip-debug
    -o ${MORVASET_PACKAGE_DIR}/relink/capture_main.cpp.obj $<TARGET_OBJECTS:morvaset_capture_program>
  COMMAND ${CMAKE_COMMAND} -E tar cf ${MORVASET_PACKAGE_ZIP} --format=zip ${MORVASET_PACKAGE_NAME}
  WORKING_DIRECTORY ${MORVASET_PACKAGE_ROOT}
  DEPENDS morvaset morvaset_capture_program
  COMMENT "Packing ${MORVASET_PACKAGE_NAME}.zip"
  VERBATIM)
