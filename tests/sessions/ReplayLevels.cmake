cmake_minimum_required(VERSION 3.25)
# Plays shipped levels from their stored solutions through the game
# executable: the levels are the packed level files found now (so the test
# follows the level set as it changes), dealt round-robin to SHARDS shards;
# this run plays those of shard SHARD. For each: the script comes from
# `vandrel --replay-script N`, and runs over a fresh persistent folder in
# designer mode over the packed levels. Fails listing every level that was
# not won, with its output.
#   -DVANDREL=... -DDATA=... -DWORK=... -DSHARD=k -DSHARDS=n [-DNODE=node]
include(${CMAKE_CURRENT_LIST_DIR}/Runner.cmake)
file(GLOB level_files ${DATA}/Resources/Levels/*.txt)
set(levels "")
foreach(file ${level_files})
  get_filename_component(stem ${file} NAME_WE)
  if(stem MATCHES "^[0-9]+$")
    list(APPEND levels ${stem})
  endif()
endforeach()
list(SORT levels COMPARE NATURAL)
list(LENGTH levels count)
if(count EQUAL 0)
  message(FATAL_ERROR "no level files in ${DATA}/Resources/Levels")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed "")
set(played 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  math(EXPR mine "${index} % ${SHARDS}")
  if(NOT mine EQUAL SHARD)
    continue()
  endif()
  list(GET levels ${index} level)
  set(script ${WORK}/level${level}.session)
  execute_process(COMMAND ${RUNNER} ${VANDREL} --data ${DATA} --replay-script ${level}
                  RESULT_VARIABLE status OUTPUT_FILE ${script} ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(APPEND failed "level ${level}: no script: ${err}")
    continue()
  endif()
  file(MAKE_DIRECTORY ${WORK}/persistent${level})
  execute_process(
    COMMAND ${RUNNER} ${VANDREL} --data ${DATA} --persistent ${WORK}/persistent${level}
            --designer ${DATA}/Resources/Levels --seed 1 --script ${script}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  math(EXPR played "${played} + 1")
  if(NOT status EQUAL 0)
    string(REGEX MATCHALL "vandrel: [^\n]*" why "${err}")
    list(APPEND failed "level ${level}: ${why}")
  endif()
endforeach()
message("played ${played} of ${count} levels")
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "levels not won by their stored solution:\n${failed}")
endif()
