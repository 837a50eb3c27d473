# The checks of tests/unit/demo_test.cpp, for a target whose tests cannot start a
# process (WebAssembly under node), run by CTest as
#   cmake -DCHECK=NAME -DLAUNCHER=node -DDEMO=... -DDEMO_WRONG_PRODUCT=...
#         -DDEMO_NAN_PRODUCT=... -P demo_check.cmake
# Each check runs the program as a user runs it there and fails on any
# difference from the exact output, standard error and exit status expected.
# Emscripten's abort() ends node with status 1 and the assertion message in
# "Aborted(...)" on standard error.
cmake_minimum_required(VERSION 3.21)

macro(expect_equal what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}: got [${actual}], expected [${expected}]")
  endif()
endmacro()
macro(expect_contains what actual part)
  string(FIND "${actual}" "${part}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${what}: [${actual}] does not contain [${part}]")
  endif()
endmacro()

# Runs the program with the remaining arguments, standard input from
# /dev/null, standard output to OUTPUT_TO when set; sets out, err, status.
function(run program)
  if(OUTPUT_TO)
    set(output OUTPUT_FILE ${OUTPUT_TO})
  else()
    set(output OUTPUT_VARIABLE out)
  endif()
  execute_process(COMMAND ${LAUNCHER} ${program} ${ARGN} INPUT_FILE /dev/null ${output}
                  ERROR_VARIABLE err RESULT_VARIABLE status)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(status "${status}" PARENT_SCOPE)
endfunction()

set(expected_output "Determinant: 1.000000
Determinant: 2.000000
{ Vec3: 0.000000, 0.000000, 0.000000 }
{ Vec3: 1.000000, 0.000000, 0.000000 }
")

if(CHECK STREQUAL "PrintsItsFourLinesAndExitsZeroWhateverTheArguments")
  foreach(args "" "--help" "1;2;3" "-")
    run(${DEMO} ${args})
    expect_equal("exit status with arguments [${args}]" "${status}" 0)
    expect_equal("standard output with arguments [${args}]" "${out}" "${expected_output}")
    expect_equal("standard error with arguments [${args}]" "${err}" "")
  endforeach()
  # An empty argument, which a CMake list cannot carry.
  execute_process(COMMAND ${LAUNCHER} ${DEMO} "" INPUT_FILE /dev/null OUTPUT_VARIABLE out
                  ERROR_VARIABLE err RESULT_VARIABLE status)
  expect_equal("exit status with an empty argument" "${status}" 0)
  expect_equal("standard output with an empty argument" "${out}" "${expected_output}")
  expect_equal("standard error with an empty argument" "${err}" "")
elseif(CHECK STREQUAL "FailsWhenItsOutputCannotBeWritten")
  set(OUTPUT_TO /dev/full)
  run(${DEMO})
  expect_equal("exit status" "${status}" 1)
  expect_equal("standard error" "${err}"
               "linalg-demo: cannot write to standard output: No space left on device\n")
elseif(CHECK STREQUAL "SelfCheckAbortsOnAWrongProduct")
  foreach(program ${DEMO_WRONG_PRODUCT} ${DEMO_NAN_PRODUCT})
    run(${program})
    expect_equal("${program}: exit status" "${status}" 1)
    expect_equal("${program}: standard output" "${out}" "")
    expect_contains("${program}: standard error" "${err}"
                    "Aborted(Assertion failed: mat3_approx_eq(&m3, &m, 0.01), at: ")
    expect_contains("${program}: standard error" "${err}" "main.cpp")
    expect_contains("${program}: standard error" "${err}" "main")
  endforeach()
else()
  message(FATAL_ERROR "unknown check [${CHECK}]")
endif()
