# libFuzzer targets (a clang build with PRECINCT_FUZZ=ON; scripts/fuzz.sh and scripts/test.sh make
# one). Each target is fuzz/NAME_fuzz.cpp with its seed corpus in fuzz/corpus/NAME; in CTest each
# runs a short fixed number of inputs from its seeds, and scripts/fuzz.sh NAME SECONDS runs longer.
set(PRECINCT_FUZZ_RUNS 3000 CACHE STRING "inputs each fuzz target runs under CTest")
# A slow target may run fewer: set(PRECINCT_FUZZ_RUNS_<target> N) here.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
add_custom_target(precinct_fuzzers)
enable_testing()
foreach(source ${FUZZ_SOURCES})
  get_filename_component(file ${source} NAME_WE)
  string(REPLACE "_fuzz" "" name ${file})
  add_executable(fuzz_${name} ${source})
  target_link_libraries(fuzz_${name} PRIVATE precinct_app SQLite::SQLite3)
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
