# Breaks a copy of the shipped content in three ways a designer might (a stats row dropped, a gun
# name misspelt, a turn of 0 zombies) and checks that `precinct validate` refuses it, naming each
# fault by file and JSON path.
# Inputs: PRECINCT (the program), SOURCE (the shipped content folder), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SOURCE}/" DESTINATION "${WORK}")

function(break_file name old new)
  file(READ "${WORK}/${name}" text)
  string(FIND "${text}" "${old}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} no longer holds '${old}'; update this test's edit")
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(LENGTH "${old}" oldLength)
  math(EXPR after "${at} + ${oldLength}")
  string(SUBSTRING "${text}" ${after} -1 rest)
  file(WRITE "${WORK}/${name}" "${before}${new}${rest}")
endfunction()

# The Zombie4 row goes (the row before it loses its comma so the JSON stays well-formed).
file(READ "${WORK}/RawEnemyData.json" enemies)
string(REGEX REPLACE ",[ \n]*{[^}]*\"Zombie4\"[^}]*}" "" enemies "${enemies}")
file(WRITE "${WORK}/RawEnemyData.json" "${enemies}")
break_file(WeaponArsenalData.json "\"Mp5\"" "\"Mp6\"")
break_file(LevelData.json "\"EnemyCount1\": 3}" "\"EnemyCount1\": 0}")

execute_process(COMMAND "${PRECINCT}" validate "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "broken content was accepted:\n${all}")
endif()
foreach(expected
    "RawEnemyData.json: rawEnemys: no row for Zombie4"
    "WeaponArsenalData.json: WeaponArsenalDict.SMG\\[1\\]: \"Mp6\" is not one of"
    "LevelData.json: rawLevelData.rawLevels\\[0\\].EnemyCount1: a turn of 0 zombies"
    ": 3 errors")
  if(NOT all MATCHES "${expected}")
    message(FATAL_ERROR "missing error line '${expected}' in:\n${all}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
