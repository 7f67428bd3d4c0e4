# Session scripts (docs/sessions.md) as CTest tests, named session_NAME:
#   tests/sessions/NAME.session    one run over a fresh persistent folder
#   tests/sessions/NAME/N.session  runs 1, 2, ... of the program, restarted
#                                  over the same persistent folder
# A script's line "# options: ..." adds options to its command line; every
# run gets "--seed 1" unless it gives its own.
file(GLOB session_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.session)
file(GLOB session_runs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/1.session)
foreach(script ${session_scripts} ${session_runs})
  get_filename_component(stem ${script} NAME_WE)
  set(target ${script})
  if(stem STREQUAL "1")
    get_filename_component(target ${script} DIRECTORY)
    get_filename_component(stem ${target} NAME)
  endif()
  add_test(NAME session_${stem}
    COMMAND ${CMAKE_COMMAND} -DVANDREL=$<TARGET_FILE:vandrel> -DDATA=${PROJECT_BINARY_DIR}/data
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sessions/${stem} -DSCRIPTS=${target}
            -P ${CMAKE_CURRENT_LIST_DIR}/RunSessions.cmake)
  set_tests_properties(session_${stem} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endforeach()
