# The web build's font, cut down to the game's characters, still draws every text of both tables as
# the full font does (the same checks as the full font's, on the cut one).
add_test(NAME web_font_subset_draws_every_text
         COMMAND sh -c "/usr/bin/python3 \"$1\" \"$2\" \"$3\" \"$4\" && DF_TEST_FONT=\"$3\" \"$5\" --gtest_filter='Languages/GlyphSources.*'"
                 web_font ${PROJECT_SOURCE_DIR}/web/lib/subset_font.py ${DF_FONT_SOURCE_FILE}
                 ${CMAKE_BINARY_DIR}/web-font-check/wqy-microhei-game.ttf ${PROJECT_SOURCE_DIR} $<TARGET_FILE:test_render>)
set_tests_properties(web_font_subset_draws_every_text PROPERTIES LABELS web)
# The same glyph source compiled to wasm in headless Chromium, drawing from the font packed where the
# web build packs it.
add_test(NAME web_text_in_the_browser
         COMMAND ${PROJECT_SOURCE_DIR}/web/lib/test/check.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/web-text-check text)
set_tests_properties(web_text_in_the_browser PROPERTIES LABELS web TIMEOUT 180)
