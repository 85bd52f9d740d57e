cmake_minimum_required(VERSION 3.25)
# tivra-cli split writes "NAME cd1.srt" and "NAME cd2.srt" beside the file, refuses to replace
# either (exit 4, nothing written), and join puts the two parts back together at a new start.
# -DCLI=path-to-tivra-cli -DWORK=scratch-folder
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/film.srt" "1\r\n00:00:10,000 --> 00:00:11,000\r\nA\r\n\r\n2\r\n00:00:15,000 --> 00:00:16,000\r\nB\r\nb\r\n\r\n3\r\n00:00:20,000 --> 00:00:21,000\r\nC\r\n")
execute_process(COMMAND "${CLI}" split "${WORK}/film.srt" --at 2 --new-start 00:00:01,000 RESULT_VARIABLE rc
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Sikeresen megtörtént a szétválasztás")
  message(FATAL_ERROR "split: exit ${rc}\n${out}\n${err}")
endif()
# Compared byte for byte (as hexadecimal: CMake's string comparison is no help with CR).
function(expect_bytes file text)
  file(READ "${file}" got HEX)
  string(HEX "${text}" want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${file}: ${got}, expected ${want}")
  endif()
endfunction()
expect_bytes("${WORK}/film cd1.srt" "1\r\n00:00:10,000 --> 00:00:11,000\r\nA\r\n\r\n")
expect_bytes("${WORK}/film cd2.srt" "1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\nb\r\n\r\n2\r\n00:00:06,000 --> 00:00:07,000\r\nC\r\n\r\n")
# Only the second part in the way: still refused, and the first is not written either.
file(REMOVE "${WORK}/film cd1.srt")
file(WRITE "${WORK}/film cd2.srt" "keep")
execute_process(COMMAND "${CLI}" split "${WORK}/film.srt" --at 2 --new-start 00:00:01,000 RESULT_VARIABLE rc
                OUTPUT_QUIET ERROR_VARIABLE err)
file(READ "${WORK}/film cd2.srt" kept)
if(NOT rc EQUAL 4 OR NOT kept STREQUAL "keep" OR EXISTS "${WORK}/film cd1.srt" OR NOT err MATCHES "Már létezik a file:")
  message(FATAL_ERROR "split over an existing part: exit ${rc}, '${kept}'\n${err}")
endif()
file(REMOVE "${WORK}/film cd2.srt")
execute_process(COMMAND "${CLI}" split "${WORK}/film.srt" --at 2 --new-start 00:00:01,000 OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${CLI}" join "${WORK}/film cd1.srt" "${WORK}/film cd2.srt" --second-start 00:00:15,000
                -o "${WORK}/joined.srt" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(READ "${WORK}/joined.srt" joined)
if(NOT rc EQUAL 0 OR NOT joined MATCHES "2\r?\n00:00:15,000 --> 00:00:16,000\r?\nB\r?\nb\r?\n\r?\n3\r?\n00:00:20,000 --> 00:00:21,000\r?\nC")
  message(FATAL_ERROR "join: exit ${rc}\n${joined}\n${err}")
endif()
# A join needs somewhere to go, and two parts read the same way.
execute_process(COMMAND "${CLI}" join "${WORK}/film cd1.srt" "${WORK}/film cd2.srt" --second-start 00:00:15,000
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "join without -o: exit ${rc}")
endif()
file(WRITE "${WORK}/part.vtt" "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nV\n")
execute_process(COMMAND "${CLI}" join "${WORK}/film cd1.srt" "${WORK}/part.vtt" --second-start 00:00:15,000
                -o "${WORK}/mixed.srt" RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR EXISTS "${WORK}/mixed.srt")
  message(FATAL_ERROR "join of SubRip and WebVTT: exit ${rc}\n${err}")
endif()
