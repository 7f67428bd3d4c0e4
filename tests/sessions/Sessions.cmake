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
#
# Every test runs twice: session_NAME on the native game, web_session_NAME
# on the browser build's session runner under Node (built by scripts/web
# into VANDREL_WEB_BUILD_DIR/node; scripts/test builds it first), so both
# builds are held to one behaviour.
set(VANDREL_WEB_BUILD_DIR ${PROJECT_BINARY_DIR}/web CACHE PATH
    "The browser build whose session runner the web_session_ tests run")
find_program(VANDREL_NODE node)
if(NOT VANDREL_NODE)
  set(VANDREL_NODE node)  # scripts/deps installs it; without it the web tests fail and say so
endif()
file(GLOB session_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.session)
file(GLOB session_runs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/1.session)

# vandrel_session_tests(PREFIX GAME COUNTING [NODE]): the tests of every
# script and the replay shards, named PREFIXNAME, run by GAME (by NODE when
# given). A script that holds frames to no allocation runs COUNTING, the
# game counting its heap allocations; with COUNTING "" it is left out.
function(vandrel_session_tests prefix game counting)
  set(node "")
  set(fixture "")
  if(ARGC GREATER 3)
    set(node -DNODE=${ARGV3})
    set(fixture FIXTURES_REQUIRED web_site)  # the browser build, made by the web tests' set-up
  endif()
  foreach(script ${session_scripts} ${session_runs})
    get_filename_component(stem ${script} NAME_WE)
    set(target ${script})
    if(stem STREQUAL "1")
      get_filename_component(target ${script} DIRECTORY)
      get_filename_component(stem ${target} NAME)
    endif()
    file(READ ${script} text)
    set(program ${game})
    if(text MATCHES "\nexpect-no-allocations ")
      if(counting STREQUAL "")
        continue()
      endif()
      set(program ${counting})
    endif()
    add_test(NAME ${prefix}${stem}
      COMMAND ${CMAKE_COMMAND} -DVANDREL=${program} ${node} -DDATA=${PROJECT_BINARY_DIR}/data
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sessions/${prefix}${stem} -DSCRIPTS=${target}
              -DTOOLS=${PROJECT_BINARY_DIR}/tools
              -P ${CMAKE_CURRENT_LIST_DIR}/RunSessions.cmake)
    set_tests_properties(${prefix}${stem} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" ${fixture})
  endforeach()

  # Every shipped level won by a script generated from its stored solution
  # (tests/sessions/ReplayLevels.cmake), in shards that run side by side.
  set(replay_shards 8)
  math(EXPR last_shard "${replay_shards} - 1")
  foreach(shard RANGE ${last_shard})
    add_test(NAME ${prefix}replay_levels_${shard}
      COMMAND ${CMAKE_COMMAND} -DVANDREL=${game} ${node} -DDATA=${PROJECT_BINARY_DIR}/data
              -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sessions/${prefix}replay${shard} -DSHARD=${shard}
              -DSHARDS=${replay_shards}
              -P ${CMAKE_CURRENT_LIST_DIR}/ReplayLevels.cmake)
    set_tests_properties(${prefix}replay_levels_${shard} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0"
                         ${fixture})
  endforeach()
endfunction()

vandrel_session_tests(session_ $<TARGET_FILE:vandrel> $<TARGET_FILE:vandrel-counting>)
# VANDREL_WEB_TESTS=OFF (tests/web/Web.cmake) leaves the web runs out.
option(VANDREL_WEB_TESTS "Build the web site and run its tests with the test suite" ON)
if(VANDREL_WEB_TESTS)
  vandrel_session_tests(web_session_ ${VANDREL_WEB_BUILD_DIR}/node/vandrel-node.js "" ${VANDREL_NODE})
endif()
