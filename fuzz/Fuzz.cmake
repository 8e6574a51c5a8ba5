# libFuzzer targets (a clang build with PRECINCT_FUZZ=ON; scripts/fuzz.sh and scripts/test.sh make
# one). Each target is fuzz/NAME_fuzz.cpp with its seed corpus in fuzz/corpus/NAME; in CTest each
# runs a short fixed number of inputs from its seeds, and scripts/fuzz.sh NAME SECONDS runs longer.
set(PRECINCT_FUZZ_RUNS 3000 CACHE STRING "inputs each fuzz target runs under CTest")
# A slow target may run fewer: set(PRECINCT_FUZZ_RUNS_<target> N) here.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(precinct_fuzzers)

# The targets link these sources and no others, built into libraries of their own: the layers'
# libraries would make this second, sanitized build compile the whole game (four times the work) for
# the fifth of it the readers reach. A target that comes to need another file fails to link, naming
# the missing symbol: add the file that defines it here.
set(FUZZED_SOURCES
  engine/animation/AnimatorController.cpp engine/animation/AnimatorControllerLoader.cpp
  engine/animation/GenericPoses.cpp engine/animation/PoseLibrary.cpp engine/animation/Skeleton.cpp
  engine/automation/Automation.cpp engine/automation/Script.cpp
  engine/core/Engine.cpp
  engine/crypto/AesCbc.cpp engine/crypto/Base64.cpp
  engine/input/Gamepad.cpp engine/input/Input.cpp
  engine/log/Log.cpp
  engine/net/HttpClient.cpp
  engine/platform/Application.cpp engine/platform/Screen.cpp engine/platform/WallClock.cpp
  engine/platform/SdlLibrary.cpp engine/platform/SharedLibrary.cpp
  engine/prefs/PreferenceFile.cpp engine/prefs/PreferenceStore.cpp engine/prefs/StoredValue.cpp
  engine/render/Font.cpp engine/render/Painter2D.cpp engine/render/RenderQuality.cpp
  engine/routine/FrameAllocator.cpp engine/routine/Routine.cpp engine/routine/RoutineScheduler.cpp
  engine/scene/Component.cpp engine/scene/GameObject.cpp engine/scene/Object.cpp
  engine/scene/Transform.cpp engine/scene/World.cpp
  engine/time/Time.cpp
  engine/ui/Button.cpp engine/ui/Canvas.cpp engine/ui/CanvasGroup.cpp engine/ui/Joystick.cpp
  engine/ui/RectTransform.cpp engine/ui/SharedBackground.cpp engine/ui/SpriteLibrary.cpp
  engine/ui/UIElement.cpp engine/ui/UISystem.cpp engine/ui/UiPainter.cpp
  core/AesOperation.cpp core/ContentLoader.cpp core/ContentReader.cpp core/EventManager.cpp
  core/LevelData.cpp core/LevelInfo.cpp core/PlayerProfile.cpp core/PreferenceListExtension.cpp
  core/SaveSystem.cpp core/SettingsProfile.cpp core/TutorialProfile.cpp core/WaveInfo.cpp
  core/WeaponArsenalData.cpp core/WeaponProfile.cpp
  services/NotificationConfig.cpp services/RemoteConfigControl.cpp
  app/ContentCheck.cpp)
# Each layer's part is built as that layer builds it: its include folders, definitions and libraries.
set(unplaced ${FUZZED_SOURCES})
foreach(layer engine game app)
  get_target_property(layer_sources precinct_${layer} SOURCES)
  set(sources "")
  foreach(source ${FUZZED_SOURCES})
    if("${CMAKE_SOURCE_DIR}/${source}" IN_LIST layer_sources)
      list(APPEND sources ${source})
      list(REMOVE_ITEM unplaced ${source})
    endif()
  endforeach()
  add_library(precinct_fuzzed_${layer} STATIC ${sources})
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS)
    set_property(TARGET precinct_fuzzed_${layer} PROPERTY ${property} "$<TARGET_PROPERTY:precinct_${layer},${property}>")
  endforeach()
  get_target_property(libraries precinct_${layer} LINK_LIBRARIES)
  list(TRANSFORM libraries REPLACE "^precinct_" "precinct_fuzzed_")
  target_link_libraries(precinct_fuzzed_${layer} PUBLIC ${libraries})
  precinct_precompile_headers(precinct_fuzzed_${layer})
endforeach()
if(unplaced)
  message(FATAL_ERROR "fuzz/Fuzz.cmake lists sources that no layer builds (moved or gone?): ${unplaced}")
endif()

enable_testing()
foreach(source ${FUZZ_SOURCES})
  get_filename_component(file ${source} NAME_WE)
  string(REPLACE "_fuzz" "" name ${file})
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE precinct_fuzzed_app SQLite::SQLite3)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE PRECINCT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(precinct_fuzzers fuzz_${name})
  set(runs ${PRECINCT_FUZZ_RUNS})
  if(DEFINED PRECINCT_FUZZ_RUNS_${name})
    set(runs ${PRECINCT_FUZZ_RUNS_${name}})
  endif()
  # New inputs go to a working corpus that each CTest run starts empty (scripts/fuzz.sh keeps its
  # own in fuzz-corpus/), so the test always runs the same seeds; the committed seeds are only read.
  set(work ${CMAKE_BINARY_DIR}/fuzz-ctest/${name})
  add_test(NAME fuzz.${name}
           COMMAND sh -c "rm -rf '${work}' && mkdir -p '${work}' && exec \"$0\" \"$@\""
                   $<TARGET_FILE:fuzz_${name}> -runs=${runs} -seed=1 -max_len=65536 ${work}
                   ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(IS_DIRECTORY /dev/shm)
    set_tests_properties(fuzz.${name} PROPERTIES ENVIRONMENT TMPDIR=/dev/shm)
  endif()
endforeach()
