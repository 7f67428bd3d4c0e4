cmake_minimum_required(VERSION 3.25)
# Runs one session test: -DSCRIPTS=a .session file, or a folder of
# 1.session, 2.session, ... run in that order over one persistent folder.
# Fails with the runs' output when a run exits with anything but 0.
if(IS_DIRECTORY ${SCRIPTS})
  file(GLOB runs ${SCRIPTS}/*.session)
  list(SORT runs COMPARE NATURAL)
else()
  set(runs ${SCRIPTS})
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/persistent)
foreach(run ${runs})
  file(STRINGS ${run} option_lines REGEX "^# options:")
  set(options "")
  foreach(line ${option_lines})
    string(REGEX REPLACE "^# options:[ \t]*" "" line "${line}")
    separate_arguments(line UNIX_COMMAND "${line}")
    list(APPEND options ${line})
  endforeach()
  if(NOT "--seed" IN_LIST options)
    list(APPEND options --seed 1)
  endif()
  execute_process(
    COMMAND ${VANDREL} --data ${DATA} --persistent ${WORK}/persistent ${options} --script ${run}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  get_filename_component(name ${run} NAME)
  message("== ${name}: exit ${status}\n${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name} failed (exit ${status}):\n${err}")
  endif()
endforeach()
