# How vbsrun reads what it is given: a folder or a missing file is refused with exit code 2,
# and a script read from a pipe, whose size is not known beforehand, is read whole.
set(work $ENV{TMPDIR}/vbsrun-files)
file(MAKE_DIRECTORY ${work}/folder)

function(expect_refused path)
  execute_process(COMMAND ${VBSRUN} ${path} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err STREQUAL "${path}: cannot open the file\n")
    message(FATAL_ERROR "${path}: exit code ${code}, stderr: ${err}")
  endif()
endfunction()
expect_refused(${work}/folder)
expect_refused(${work}/missing.vbs)

# Some 100 KB of statements, so that the reading buffer grows several times, with the echo last.
string(REPEAT "n = n + 1\n" 10000 body)
file(WRITE ${work}/long.vbs "Dim n\n${body}WScript.Echo \"lines:\", n\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${work}/long.vbs
                COMMAND ${VBSRUN} /dev/stdin
                RESULTS_VARIABLE codes OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT codes STREQUAL "0;0" OR NOT out STREQUAL "lines: 10000\n")
  message(FATAL_ERROR "piped script: exit codes ${codes}, stdout: ${out}, stderr: ${err}")
endif()

# Each InputBox takes one line of standard input, so that the next box gets the next line; an
# empty line gives the default and the end of the input an empty answer.
file(WRITE ${work}/boxes.vbs "For i = 1 To 4\n  WScript.Echo \"[\" & InputBox(\"q\" & i, , \"def\") & \"]\"\nNext\n")
file(WRITE ${work}/answers.txt "uno\r\n\ntres\n")
execute_process(COMMAND ${VBSRUN} ${work}/boxes.vbs INPUT_FILE ${work}/answers.txt
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out STREQUAL "q1 [uno]\nq2 [def]\nq3 [tres]\nq4 []\n")
  message(FATAL_ERROR "input boxes: exit code ${code}, stdout: ${out}, stderr: ${err}")
endif()
