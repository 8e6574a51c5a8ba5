# A fresh install into a scratch prefix, run from there: the standard layout is in place, the binary
# finds its content relative to itself (no source tree, no PRECINCT_CONTENT_DIR), plays headless and
# passes validate, and PRECINCT_CONTENT_DIR still points it at another folder.
# Inputs: BUILD (the build tree), SOURCE (the source tree), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(installed
    bin/precinct share/precinct/GameConfig.json share/precinct/animators/Zombie.json share/precinct/sprites.json
    share/precinct/fonts/DejaVuSans.ttf share/precinct/fonts/DejaVuSans-Bold.ttf
    share/applications/precinct.desktop share/icons/hicolor/256x256/apps/precinct.png share/doc/precinct/LICENSE)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()
file(STRINGS "${prefix}/share/applications/precinct.desktop" entry)
if(NOT entry MATCHES "Exec=precinct;.*Icon=precinct")
  message(FATAL_ERROR "the desktop entry does not start precinct with its icon: ${entry}")
endif()
# Nothing in the program names the source tree's content.
file(STRINGS "${prefix}/bin/precinct" sourcePaths REGEX "${SOURCE}/content")
if(sourcePaths)
  message(FATAL_ERROR "the installed binary names the source tree: ${sourcePaths}")
endif()

function(run_installed expectedExit regex)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PRECINCT_CONTENT_DIR ${ARGN}
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expectedExit OR NOT "${out}${err}" MATCHES "${regex}")
    message(FATAL_ERROR "'${ARGN}' exited ${rc} (not ${expectedExit}) or lacks '${regex}':\n${out}${err}")
  endif()
endfunction()

run_installed(0 "content ${prefix}/share/precinct: valid\n  24 levels" "${prefix}/bin/precinct" validate)
run_installed(0 "result: (win|lose) level=1 " "${prefix}/bin/precinct" play --headless --level 1 --bot strong
              --seed 3 --data-dir "${WORK}/data")
# PRECINCT_CONTENT_DIR overrides the installed content.
file(COPY "${prefix}/share/precinct/" DESTINATION "${WORK}/other")
file(REMOVE "${WORK}/other/GameConfig.json")
run_installed(1 "content ${WORK}/other: [0-9]+ errors?" PRECINCT_CONTENT_DIR=${WORK}/other "${prefix}/bin/precinct" validate)
