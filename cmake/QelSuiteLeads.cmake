# Included by CTest after a test program's cases are listed (tests/CMakeLists.txt):
# the first case of each suite becomes its lead, which runs the whole suite
# (tests/support/run-case), and the suite's other cases wait for it.
function(qel_suite_leads tests lead_env)
  set(_suites "")
  foreach(_test IN LISTS tests)
    string(FIND "${_test}" "." _dot)
    if(_dot LESS 0)
      continue()
    endif()
    string(SUBSTRING "${_test}" 0 ${_dot} _suite)
    string(MAKE_C_IDENTIFIER "${_suite}" _key)
    list(FIND _suites "${_suite}" _seen)
    if(_seen LESS 0)
      list(APPEND _suites "${_suite}")
      set(_lead_${_key} "${_test}")
      # The lead runs its whole suite, so it gets the time of many cases;
      # a lead that runs out of it leaves its cases to run alone.
      set_tests_properties("${_test}" PROPERTIES ENVIRONMENT "${lead_env}" TIMEOUT 1500)
    else()
      set_tests_properties("${_test}" PROPERTIES DEPENDS "${_lead_${_key}}")
    endif()
  endforeach()
endfunction()
