# Gives every test case of a test program its ctest labels: those of the
# source file that defines it (cmake/TestKinds.cmake). Run by ctest
# (TEST_INCLUDE_FILES) after the test cases are discovered, with
#   TESSEL_TEST_PROGRAM       the test program
#   TESSEL_TEST_LIST          the variable holding the discovered names
#   TESSEL_SOURCE_DIR         the source tree
#   TESSEL_BUILD_DIR          the build folder (the compiler's working folder)
#   TESSEL_WIDGETS_HEADERS    the folders of the QtGui and QtWidgets headers
#   TESSEL_LABELS_CACHE       where the result is kept until the program is rebuilt

if(NOT EXISTS "${TESSEL_LABELS_CACHE}" OR "${TESSEL_TEST_PROGRAM}" IS_NEWER_THAN "${TESSEL_LABELS_CACHE}")
  set(_json "${TESSEL_LABELS_CACHE}.json")
  execute_process(COMMAND "${TESSEL_TEST_PROGRAM}" --gtest_list_tests "--gtest_output=json:${_json}"
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR NOT EXISTS "${_json}")
    message(WARNING "Could not list the tests of ${TESSEL_TEST_PROGRAM}: no labels")
    return()
  endif()
  file(READ "${_json}" _all)

  # "Suite.Test" (parameters cut off) -> source file
  string(JSON _nsuites LENGTH "${_all}" testsuites)
  math(EXPR _last "${_nsuites} - 1")
  foreach(i RANGE ${_last})
    string(JSON _suite GET "${_all}" testsuites ${i})
    string(JSON _sname GET "${_suite}" name)
    string(JSON _ntests LENGTH "${_suite}" testsuite)
    math(EXPR _tlast "${_ntests} - 1")
    foreach(j RANGE ${_tlast})
      string(JSON _tname GET "${_suite}" testsuite ${j} name)
      string(JSON _tfile GET "${_suite}" testsuite ${j} file)
      # As the compiler was given it: relative to the build folder when that is inside the sources.
      get_filename_component(_tfile "${_tfile}" ABSOLUTE BASE_DIR "${TESSEL_BUILD_DIR}")
      string(REGEX REPLACE "/.*" "" _tname "${_tname}")
      string(MD5 _k "${_sname}.${_tname}")
      set(_file_${_k} "${_tfile}")
    endforeach()
  endforeach()

  include("${CMAKE_CURRENT_LIST_DIR}/TestKinds.cmake")

  set(_out "")
  foreach(_name IN LISTS ${TESSEL_TEST_LIST})
    # "Prefix/Suite.Test/param  # GetParam() = ..." -> "Prefix/Suite.Test"
    string(REGEX REPLACE "  #.*" "" _base "${_name}")
    string(FIND "${_base}" "." _dot)
    if(_dot LESS 0)
      continue()
    endif()
    string(SUBSTRING "${_base}" 0 ${_dot} _sname)
    math(EXPR _dot "${_dot} + 1")
    string(SUBSTRING "${_base}" ${_dot} -1 _tname)
    string(REGEX REPLACE "/.*" "" _tname "${_tname}")
    string(MD5 _k "${_sname}.${_tname}")
    if(DEFINED _file_${_k})
      tessel_test_labels("${_file_${_k}}" _labels)
      string(APPEND _out "set_tests_properties([==[${_name}]==] PROPERTIES LABELS \"${_labels}\")\n")
    endif()
  endforeach()
  file(WRITE "${TESSEL_LABELS_CACHE}" "${_out}")
  file(REMOVE "${_json}")
endif()
include("${TESSEL_LABELS_CACHE}")
