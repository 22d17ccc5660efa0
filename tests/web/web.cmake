# The browser build played in headless chromium (label web; builds the web preset on its first run).
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
find_program(DF_NODE node)
add_test(NAME web_picture_checks COMMAND ${DF_NODE} --test ${web_dir}/checks.test.js)
add_test(NAME web_level_one_in_chromium COMMAND ${web_dir}/web_test.sh ${CMAKE_BINARY_DIR}/web_test)
set_tests_properties(web_picture_checks PROPERTIES LABELS web)
# Serial: it builds with -j8 and its frame times are figures.
set_tests_properties(web_level_one_in_chromium PROPERTIES LABELS web TIMEOUT 1500 RUN_SERIAL TRUE)
