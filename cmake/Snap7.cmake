# Snap7 is fetched from its published sources, verified and built here as a
# static library. It is not our code: its own warnings are silenced, it is
# built without sanitizers, and with the C++ standard it was written for
# (its headers clash with std::byte from C++17 on).
set(SNAP7_DIR ${CMAKE_BINARY_DIR}/_snap7)
file(GLOB SNAP7_PATCHES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/third_party/snap7/patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/tools/fetch_snap7.sh ${SNAP7_PATCHES})

execute_process(
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/fetch_snap7.sh ${SNAP7_DIR}
  RESULT_VARIABLE snap7_fetch_result)
if(NOT snap7_fetch_result EQUAL 0)
  message(FATAL_ERROR "Snap7 could not be fetched and verified (see the message above)")
endif()

file(GLOB SNAP7_SOURCES
  ${SNAP7_DIR}/src/sys/*.cpp
  ${SNAP7_DIR}/src/core/*.cpp
  ${SNAP7_DIR}/src/lib/*.cpp)
add_library(snap7 STATIC ${SNAP7_SOURCES})
target_include_directories(snap7 PRIVATE
  ${SNAP7_DIR}/src/sys ${SNAP7_DIR}/src/core ${SNAP7_DIR}/src/lib)
set_target_properties(snap7 PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS ON)
target_compile_options(snap7 PRIVATE -w)
if(WIN32)
  target_link_libraries(snap7 PUBLIC ws2_32 winmm)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(snap7 PUBLIC Threads::Threads)
endif()
