# The browser store in headless Chromium: reloads, a killed browser and a browser without IndexedDB.
add_test(NAME web_indexeddb_store
         COMMAND ${PROJECT_SOURCE_DIR}/web/lib/test/check.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web-store-check store)
set_tests_properties(web_indexeddb_store PROPERTIES LABELS web TIMEOUT 180)
