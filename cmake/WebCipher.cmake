# The web build's AES (engine/platform/web/WebCipher.cpp): web/cipher/aes.mjs
# and the npm package it imports (@noble/ciphers, pinned in package-lock.json,
# installed by `npm ci`) bundled by esbuild at build time into one script that
# emcc puts in front of the program's code. Nothing is fetched at run time.
# The bundle goes in as --extern-pre-js, past emcc's JavaScript optimizer:
# the optimizer of emscripten 3.1.6 drops names bound by destructuring and
# the AES then fails with a ReferenceError.
#
# vandrel_web_cipher(TARGET): TARGET compiles WebCipher.cpp, and whatever
# links it gets the bundle and the JavaScript library.
set(VANDREL_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules)
set(VANDREL_AES_BUNDLE ${CMAKE_BINARY_DIR}/web-pre/aes.pre.js)
set(VANDREL_AES_LIBRARY ${PROJECT_SOURCE_DIR}/engine/platform/web/WebCipher.lib.js)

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

function(vandrel_web_cipher target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/engine/platform/web/WebCipher.cpp)
  add_dependencies(${target} vandrel_aes_bundle)
  target_link_options(${target} INTERFACE "SHELL:--extern-pre-js ${VANDREL_AES_BUNDLE}"
                      "SHELL:--js-library ${VANDREL_AES_LIBRARY}")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${VANDREL_AES_BUNDLE} ${VANDREL_AES_LIBRARY})
endfunction()
