# Snap7 is fetched from its published sources, verified and built here as a
# static library. It is not our code: its own warnings are silenced, and it
# is built with the C++ standard it was written for (its headers clash with
# std::byte from C++17 on). The sanitizer build instruments it too, since
# the answers a controller sends are parsed in it.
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
# Its packed structs store misaligned by design, so that check stays off.
set(SNAP7_SANITIZERS -fsanitize=address,undefined -fno-sanitize=alignment -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)

# A Snap7 library from the fetched sources; the fuzz targets add an
# instrumented one of their own.
function(add_snap7_library name)
  add_library(${name} STATIC ${SNAP7_SOURCES})
  target_include_directories(${name} PRIVATE
    ${SNAP7_DIR}/src/sys ${SNAP7_DIR}/src/core ${SNAP7_DIR}/src/lib)
  set_target_properties(${name} PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS ON)
  target_compile_options(${name} PRIVATE -w)
  if(WIN32)
    target_link_libraries(${name} PUBLIC ws2_32 winmm)
  else()
    find_package(Threads REQUIRED)
    target_link_libraries(${name} PUBLIC Threads::Threads)
  endif()
endfunction()

add_snap7_library(snap7)
if(MORVASET_SANITIZE)
  target_compile_options(snap7 PRIVATE ${SNAP7_SANITIZERS})
  target_link_options(snap7 INTERFACE ${SNAP7_SANITIZERS})
endif()
