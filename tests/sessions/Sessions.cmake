# Session scripts (docs/sessions.md) as CTest tests, named session_NAME:
#   tests/sessions/NAME.session    one run over a fresh persistent folder
#   tests/sessions/NAME/N.session  runs 1, 2, ... of the program, restarted
#                                  over the same persistent folder
# A script's line "# options: ..." adds options to its command line; every
# run gets "--seed 1" unless it gives its own. "# after: vandrel-NAME ARGS"
# runs a designer tool after the script, which must succeed ("# after-fail:"
# one that must fail). "# level: N FILE" makes FILE (a level text under
# tests/sessions/boards) level N of @LEVELS@ before the first run. In these lines
# and the options,
# @LEVELS@ is a copy of the packed levels of the test's own, @DATA@ the
# packed data.
file(GLOB session_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.session)
file(GLOB session_runs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/1.session)
foreach(script ${session_scripts} ${session_runs})
  get_filename_component(stem ${script} NAME_WE)
  set(target ${script})
  if(stem STREQUAL "1")
    get_filename_component(target ${script} DIRECTORY)
    get_filename_component(stem ${target} NAME)
  endif()
  # A script that holds frames to no allocation runs the counting game.
  file(READ ${script} text)
  set(program vandrel)
  if(text MATCHES "\nexpect-no-allocations ")
    set(program vandrel-counting)
  endif()
  add_test(NAME session_${stem}
    COMMAND ${CMAKE_COMMAND} -DVANDREL=$<TARGET_FILE:${program}> -DDATA=${PROJECT_BINARY_DIR}/data
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sessions/${stem} -DSCRIPTS=${target}
            -DTOOLS=${PROJECT_BINARY_DIR}/tools
            -P ${CMAKE_CURRENT_LIST_DIR}/RunSessions.cmake)
  set_tests_properties(session_${stem} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endforeach()

# Every shipped level won by a script generated from its stored solution
# (tests/sessions/ReplayLevels.cmake), in shards that run side by side.
set(replay_shards 8)
math(EXPR last_shard "${replay_shards} - 1")
foreach(shard RANGE ${last_shard})
  add_test(NAME session_replay_levels_${shard}
    COMMAND ${CMAKE_COMMAND} -DVANDREL=$<TARGET_FILE:vandrel> -DDATA=${PROJECT_BINARY_DIR}/data
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sessions/replay${shard} -DSHARD=${shard} -DSHARDS=${replay_shards}
            -P ${CMAKE_CURRENT_LIST_DIR}/ReplayLevels.cmake)
  set_tests_properties(session_replay_levels_${shard} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endforeach()
