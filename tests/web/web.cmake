# The browser test's picture checks, on pictures made by the test itself.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
find_program(DF_NODE node)
add_test(NAME web_picture_checks COMMAND ${DF_NODE} --test ${web_dir}/checks.test.js)
set_tests_properties(web_picture_checks PROPERTIES LABELS web)
