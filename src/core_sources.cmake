# The sensor's code but for its main(): MORVASET_CORE_SOURCES, for the
# product's build and for the instrumented one of the fuzz targets.
file(GLOB MORVASET_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/core/*.cpp ${CMAKE_CURRENT_LIST_DIR}/run/*.cpp ${CMAKE_CURRENT_LIST_DIR}/profile/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plc/*.cpp ${CMAKE_CURRENT_LIST_DIR}/blocks/*.cpp ${CMAKE_CURRENT_LIST_DIR}/output/*.cpp)
list(REMOVE_ITEM MORVASET_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/run/main.cpp)

list(APPEND MORVASET_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform/drive_paths.cpp)
if(WIN32)
  list(APPEND MORVASET_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/windows_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/windows_new_file.cpp ${CMAKE_CURRENT_LIST_DIR}/platform/windows_sha256.cpp)
else()
  list(APPEND MORVASET_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/posix_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/posix_new_file.cpp ${CMAKE_CURRENT_LIST_DIR}/platform/posix_sha256.cpp)
endif()

# The system's SHA-256 (platform/sha256.h): MORVASET_CORE_LIBRARIES.
if(WIN32)
  set(MORVASET_CORE_LIBRARIES bcrypt)
else()
  find_path(NETTLE_INCLUDE_DIR nettle/sha2.h REQUIRED)
  # Linked statically, as Snap7 is: loading the shared library cost every
  # start about 0.1 ms of a 2.3 ms run (10 blocks, no answer delay).
  find_library(NETTLE_LIBRARY NAMES libnettle.a nettle REQUIRED)
  set(MORVASET_CORE_LIBRARIES ${NETTLE_LIBRARY})
endif()
