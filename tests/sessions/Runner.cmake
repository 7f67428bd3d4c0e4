# RUNNER: what runs the game executable VANDREL. Nothing for the native
# game; with -DNODE=PATH, VANDREL is the browser build's session runner
# (vandrel-node.js), which Node runs over the machine's own files.
set(RUNNER "")
if(NODE)
  if(NOT EXISTS ${VANDREL})
    message(FATAL_ERROR "The wasm session runner ${VANDREL} is not built: "
                        "scripts/web builds it (scripts/test does before the tests)")
  endif()
  set(RUNNER ${NODE} --no-experimental-fetch)
endif()
