# The web build's tests, run from the desktop test build:
#
# - web_site (a setup test) builds the site with scripts/web into
#   <build>/web, so the others run against the sources of this tree;
# - web_CipherCrossCheckTest: the web build's cipher, run under Node, against
#   the desktop's OpenSSL;
# - web_NAME for each tests/web/NAME.test.mjs: browser tests (headless
#   Chromium through playwright-core, `npm ci`), each file one CTest test.
#
# VANDREL_WEB_TESTS=OFF leaves them out (a machine without emscripten,
# Chromium or Node).
option(VANDREL_WEB_TESTS "Build the web site and run its tests with the test suite" ON)
if(NOT VANDREL_WEB_TESTS)
  return()
endif()

set(VANDREL_WEB_TEST_BUILD ${PROJECT_BINARY_DIR}/web)
set(web_env "VANDREL_WEB_BUILD=${VANDREL_WEB_TEST_BUILD}" "VANDREL_WEB_SITE=${VANDREL_WEB_TEST_BUILD}/site"
            "VANDREL_WEB_DATA=${PROJECT_BINARY_DIR}/data"
            "VANDREL_AES_KEY_TEXT=${VANDREL_AES_KEY_TEXT}" "VANDREL_AES_IV_HEX=${VANDREL_AES_IV_HEX}")

add_test(NAME web_site COMMAND ${PROJECT_SOURCE_DIR}/scripts/web)
set_tests_properties(web_site PROPERTIES FIXTURES_SETUP web_site ENVIRONMENT "${web_env}" TIMEOUT 1800)

add_executable(web_CipherCrossCheckTest ${CMAKE_CURRENT_LIST_DIR}/CipherCrossCheckTest.cpp)
target_link_libraries(web_CipherCrossCheckTest PRIVATE vandrel_game vandrel_test_support GTest::gtest GTest::gtest_main)
target_compile_definitions(web_CipherCrossCheckTest PRIVATE
  VANDREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VANDREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
if(TARGET vandrel_data)
  add_dependencies(web_CipherCrossCheckTest vandrel_data)
endif()
gtest_discover_tests(web_CipherCrossCheckTest DISCOVERY_TIMEOUT 60 PROPERTIES FIXTURES_REQUIRED web_site
                     ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;${web_env}")

find_program(VANDREL_NODE node)
if(NOT VANDREL_NODE)
  set(VANDREL_NODE node)  # scripts/deps installs it; without it the tests fail and say so
endif()
file(GLOB web_browser_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.test.mjs)
foreach(file ${web_browser_tests})
  get_filename_component(stem ${file} NAME_WE)
  add_test(NAME web_${stem} COMMAND ${VANDREL_NODE} --test --test-concurrency=1 ${file})
  # One browser at a time keeps the shared machine's memory and the page's
  # frame rate steady.
  set_tests_properties(web_${stem} PROPERTIES FIXTURES_REQUIRED web_site ENVIRONMENT "${web_env}" TIMEOUT 600
                       RESOURCE_LOCK chromium)
endforeach()
