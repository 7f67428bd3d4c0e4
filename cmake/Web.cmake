# The browser build: configured by scripts/web through emcmake (emscripten's
# toolchain), with -DVANDREL_WEB_DATA=<a native build's packed data folder>.
#
# emcc gets only the headers it needs: nlohmann-json is copied from the
# system's include folder into the build folder (the whole /usr/include
# would bring glibc's headers in). Exceptions are caught as on desktop.
set(VANDREL_JSON_INCLUDE /usr/include CACHE PATH "The folder that holds nlohmann/json.hpp")
if(NOT EXISTS ${VANDREL_JSON_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp is not in ${VANDREL_JSON_INCLUDE} (scripts/deps installs nlohmann-json3-dev)")
endif()
file(COPY ${VANDREL_JSON_INCLUDE}/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/web-include)
add_library(vandrel_web_json INTERFACE)
target_include_directories(vandrel_web_json SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json ALIAS vandrel_web_json)

add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's link group (app/CMakeLists.txt): wasm-ld finds symbols in any
# archive of the command line, as a group or not.
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN "LINKER:--start-group" "LINKER:--end-group")
set(CMAKE_CXX_LINK_GROUP_USING_RESCAN_SUPPORTED TRUE)
