# The engine's pieces that differ in the browser: the files of engine/ the
# web build leaves out (VANDREL_WEB_ENGINE_SKIP) and what takes their place.
#
# - Sharing: engine/platform/web/WebShare.cpp (the Web Share API) instead of
#   engine/io/ShareDesktop.cpp (a log line).
# - The AES (engine/platform/web/WebCipher.cpp) instead of OpenSSL
#   (engine/io/CipherOpenSsl.cpp): web/cipher/aes.mjs
# and the npm package it imports (@noble/ciphers, pinned in package-lock.json,
# installed by `npm ci`) bundled by esbuild at build time into one script that
# emcc puts in front of the program's code. Nothing is fetched at run time.
# The bundle goes in as --extern-pre-js, past emcc's JavaScript optimizer:
# the optimizer of emscripten 3.1.6 drops names bound by destructuring and
# the AES then fails with a ReferenceError.
#
# vandrel_web_engine(TARGET): TARGET (vandrel_engine) compiles the web
# sources, and whatever links it gets the bundle and the JavaScript libraries.
set(VANDREL_WEB_ENGINE_SKIP io/CipherOpenSsl.cpp io/ShareDesktop.cpp)
set(VANDREL_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules)
set(VANDREL_AES_BUNDLE ${CMAKE_BINARY_DIR}/web-pre/aes.pre.js)
set(VANDREL_WEB_ENGINE_DIR ${PROJECT_SOURCE_DIR}/engine/platform/web)

if(NOT TARGET vandrel_aes_bundle)
  find_program(VANDREL_ESBUILD esbuild HINTS ${VANDREL_NODE_MODULES}/.bin NO_DEFAULT_PATH)
  if(NOT VANDREL_ESBUILD)
    message(FATAL_ERROR "esbuild not found in ${VANDREL_NODE_MODULES}: run `npm ci` at the top of the tree (scripts/deps does)")
  endif()
  add_custom_command(
    OUTPUT ${VANDREL_AES_BUNDLE}
    COMMAND ${VANDREL_ESBUILD} ${PROJECT_SOURCE_DIR}/web/cipher/aes.mjs --bundle --format=iife
            --global-name=VandrelAes --target=es2019 --minify --log-level=warning --outfile=${VANDREL_AES_BUNDLE}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/cipher/aes.mjs ${PROJECT_SOURCE_DIR}/package-lock.json
    COMMENT "Bundling the AES for the web build"
    VERBATIM)
  add_custom_target(vandrel_aes_bundle DEPENDS ${VANDREL_AES_BUNDLE})
endif()

function(vandrel_web_engine target)
  target_sources(${target} PRIVATE ${VANDREL_WEB_ENGINE_DIR}/WebCipher.cpp ${VANDREL_WEB_ENGINE_DIR}/WebShare.cpp)
  add_dependencies(${target} vandrel_aes_bundle)
  set(libraries ${VANDREL_WEB_ENGINE_DIR}/WebCipher.lib.js ${VANDREL_WEB_ENGINE_DIR}/WebShare.lib.js)
  target_link_options(${target} INTERFACE "SHELL:--extern-pre-js ${VANDREL_AES_BUNDLE}")
  foreach(library ${libraries})
    target_link_options(${target} INTERFACE "SHELL:--js-library ${library}")
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${VANDREL_AES_BUNDLE} ${libraries})
endfunction()
