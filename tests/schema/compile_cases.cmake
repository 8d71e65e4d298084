# Compiles SOURCE once for each of its cases: case 0 must compile, and every other must fail at the schema's check.
string(REPLACE "|" ";" includes "${INCLUDES}")
list(REMOVE_DUPLICATES includes)
list(TRANSFORM includes PREPEND -I)
file(STRINGS ${SOURCE} cases REGEX "^#elif CASE == [0-9]+")
list(LENGTH cases last)

foreach(case RANGE ${last})
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DNOMINMAX -DWIN32_LEAN_AND_MEAN -DCASE=${case}
                          ${includes} ${SOURCE}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(case EQUAL 0 AND NOT result EQUAL 0)
    message(FATAL_ERROR "the well-typed uses do not compile:\n${errors}")
  elseif(case GREATER 0 AND (result EQUAL 0 OR NOT errors MATCHES "CapabilityHoldsAnotherTypeOfValue"))
    message(FATAL_ERROR "case ${case} is not refused by the schema:\n${errors}")
  endif()
endforeach()
message(STATUS "${last} mistyped uses refused")
