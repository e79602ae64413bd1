# Read by CTest after the discovered tests (TEST_INCLUDE_FILES): the
# capture's tests carry a second label, which one PROPERTIES of
# gtest_discover_tests cannot give. They are the capture's unit tests and the
# end-to-end tests that name the capture ("Capture" in their names).
if(morvaset_capture_tests_found)
  set_tests_properties(${morvaset_capture_tests_found} PROPERTIES LABELS "unit;capture")
endif()
foreach(test IN LISTS morvaset_e2e_tests_found)
  if(test MATCHES "Capture")
    set_tests_properties("${test}" PROPERTIES LABELS "e2e;capture")
  endif()
endforeach()
