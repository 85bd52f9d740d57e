cmake_minimum_required(VERSION 3.25)
# tivra-cli check --repair -o OUT writes the repaired subtitle as the ordinary save does; a check
# that fails to write exits 4.
# -DCLI=path-to-tivra-cli -DIN=overlapping.srt -DWORK=scratch-folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CLI}" check "${IN}" --repair --step 10 -o "${WORK}/out.srt" RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check -o: exit ${rc}\n${err}")
endif()
file(READ "${WORK}/out.srt" written)
if(NOT written MATCHES "\n2\r?\n00:00:03,010 --> 00:00:04,000\r?\nB")
  message(FATAL_ERROR "the repaired cue is not in the written file:\n${written}")
endif()
execute_process(COMMAND "${CLI}" check "${IN}" --repair -o "${WORK}/no-such-folder/out.srt" RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 4)
  message(FATAL_ERROR "check -o into a missing folder: exit ${rc}, expected 4")
endif()
