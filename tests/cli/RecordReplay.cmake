# Records a scripted battle in a window (the script switches the bot on, then taps Kick and Reload
# itself) and plays the recording back headless: the replay's result line carries the same trace hash.
# Inputs: PRECINCT (the program), WITH_XVFB (scripts/with-xvfb.sh), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
file(WRITE "${WORK}/script.txt" "0.5 bot strong\n9 key F down\n9.1 key F up\n12 key R down\n12.1 key R up\n")

# In the sanitizer build the windowed run's exit finds allocations of SDL's X and D-Bus libraries
# (unloaded by then, so no suppression can name them): LeakSanitizer sits this run out; the replay
# and every headless run keep it.
set(asanOptions "$ENV{ASAN_OPTIONS}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0:abort_on_error=1")
execute_process(COMMAND "${WITH_XVFB}" "${PRECINCT}" play --level 2 --seed 21
                        --script "${WORK}/script.txt" --record "${WORK}/battle.rec" --data-dir "${WORK}/data"
                RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_QUIET TIMEOUT 300)
set(ENV{ASAN_OPTIONS} "${asanOptions}")
if(NOT rc EQUAL 0 OR NOT recorded MATCHES "result: win level=2 [^\n]* trace=([0-9a-f]+)")
  message(FATAL_ERROR "the windowed battle did not end in a win (exit ${rc}):\n${recorded}")
endif()
set(recordedTrace "${CMAKE_MATCH_1}")

execute_process(COMMAND "${PRECINCT}" play --headless --replay "${WORK}/battle.rec"
                RESULT_VARIABLE rc OUTPUT_VARIABLE replayed ERROR_QUIET TIMEOUT 300)
if(NOT rc EQUAL 0 OR NOT replayed MATCHES "result: win level=2 [^\n]* trace=([0-9a-f]+)")
  message(FATAL_ERROR "the headless replay did not end in the win (exit ${rc}):\n${replayed}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL recordedTrace)
  message(FATAL_ERROR "the replay's trace ${CMAKE_MATCH_1} differs from the recording's ${recordedTrace}")
endif()
message(STATUS "recorded and replayed to trace=${recordedTrace}")
