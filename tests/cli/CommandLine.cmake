# The command line as the README gives it: each case runs the program and checks its exit code and
# a line of its output; the data-folder cases also check where the data went.
# Inputs: PRECINCT (the program), CONTENT (the shipped content folder), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")

# run(NAME EXIT REGEX [ENV VAR=VALUE...] ARGS ...): ENV entries come before the program's arguments.
function(run name exitCode regex)
  set(envs "")
  set(args ${ARGN})
  list(LENGTH args n)
  while(n GREATER 0)
    list(GET args 0 first)
    if(NOT first STREQUAL "ENV")
      break()
    endif()
    list(GET args 1 assignment)
    list(APPEND envs "${assignment}")
    list(REMOVE_AT args 0 1)
    list(LENGTH args n)
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "PRECINCT_CONTENT_DIR=${CONTENT}" ${envs} "${PRECINCT}" ${args}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(all "${out}${err}")
  if(NOT rc STREQUAL "${exitCode}")
    set(failures "${failures}\n${name}: exit code ${rc}, not ${exitCode}:\n${all}" PARENT_SCOPE)
  elseif(NOT all MATCHES "${regex}")
    set(failures "${failures}\n${name}: no match for '${regex}' in:\n${all}" PARENT_SCOPE)
  endif()
endfunction()

set(data "${WORK}/data")
# The seed given is the seed printed; a fresh profile, once the main scene is in (after the 1 s
# loading scene), is at level 1 with 100.
run(seed_is_printed 0 "result: none level=1 time=3\\.00 kills=0 hp=0 money=100 seed=7 trace=[0-9a-f]+\n"
    play --headless --seconds 3 --seed 7 --data-dir "${data}")
# --level counts from 1; the bot plays the battle to its end and the run stops there.
run(level_with_the_strong_bot 0 "result: (win|lose) level=2 time=[0-9.]+ kills=[1-9][0-9]* hp=[0-9]+ money=[0-9]+ seed=3 trace=[0-9a-f]+\n"
    play --headless --level 2 --bot strong --seed 3 --data-dir "${data}")
run(bot_skill_by_number 0 "result: (win|lose) level=1 time=[0-9.]+ kills=[1-9]"
    play --headless --level 1 --bot 0.5 --seed 4 --data-dir "${WORK}/data-number")
# With no bot nobody fires: the battle is still on when the time is up.
run(no_bot_no_kills 0 "result: none level=1 time=20\\.00 kills=0 "
    play --headless --level 1 --bot none --seconds 20 --seed 5 --data-dir "${WORK}/data-none")
run(android_platform 0 "result: none level=1 time=3\\.00 "
    play --headless --seconds 3 --platform android --data-dir "${WORK}/data-android")
# Refusals: exit code 2 with the reason; CLI11's own refusals exit with its code 105.
run(unknown_platform 2 "precinct: unknown platform 'pda' \\(linux, windows, osx, android, iphone\\)"
    play --headless --platform pda --data-dir "${data}")
run(relative_data_dir 2 "precinct: the data folder must be an absolute path, not 'relative/data'"
    play --headless --seconds 0.1 --data-dir relative/data)
run(relative_notifications_data_dir 2 "the data folder must be an absolute path, not 'relative/data'"
    notifications --data-dir relative/data)
run(missing_script 105 "--script: File does not exist: ${WORK}/none.txt"
    play --headless --script "${WORK}/none.txt")
# No display: the game says so instead of playing where nobody sees it (or SDL cannot even start).
run(no_display 2 "precinct: (there is no display to show the game on|cannot)" ENV "DISPLAY=" ENV "WAYLAND_DISPLAY="
    play --seconds 1 --data-dir "${WORK}/data-no-display")
# Without --data-dir the data goes to $XDG_DATA_HOME/precinct, or ~/.local/share/precinct.
run(xdg_data_home 0 "result: none" ENV "XDG_DATA_HOME=${WORK}/xdg" play --headless --seconds 0.1)
if(NOT EXISTS "${WORK}/xdg/precinct/prefs.db")
  set(failures "${failures}\nxdg_data_home: no ${WORK}/xdg/precinct/prefs.db")
endif()
run(home_default 0 "result: none" ENV "XDG_DATA_HOME=" ENV "HOME=${WORK}/home" play --headless --seconds 0.1)
if(NOT EXISTS "${WORK}/home/.local/share/precinct/prefs.db")
  set(failures "${failures}\nhome_default: no ${WORK}/home/.local/share/precinct/prefs.db")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
