# The headless pictures from the command line.
set(render_dir ${CMAKE_CURRENT_LIST_DIR})

add_test(NAME headless_screenshot_writes_a_png_and_its_stats
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DFILE=${CMAKE_BINARY_DIR}/cli_screenshot.png
                 "-DARGS=--headless;--screenshot;${CMAKE_BINARY_DIR}/cli_screenshot.png;--at;1.5;--stats"
                 "-DEXPECT_OUT=draw calls, frame" -P ${render_dir}/screenshot_writes_png.script)
df_expect_exit(headless_screenshot_rejects_a_bad_time CODE 1
               ARGS --headless --screenshot x.png --at soon
               OUT "--at needs a game time in seconds")
df_expect_exit(headless_screenshot_rejects_a_bad_size CODE 1
               ARGS --headless --screenshot x.png --size 540by960
               OUT "--size takes WIDTHxHEIGHT")
df_expect_exit(headless_stats_need_a_drawn_frame CODE 1
               ARGS --headless --stats
               OUT "--stats counts a drawn frame")
# A picture that cannot be written is a usage error found before anything is played (not after ten
# minutes of play).
df_expect_exit(headless_screenshot_of_an_unwritable_file_is_reported CODE 1
               ARGS --headless --screenshot ${CMAKE_BINARY_DIR}/no_such_folder/x.png --at 600
               OUT "--screenshot ${CMAKE_BINARY_DIR}/no_such_folder/x.png cannot be written")
df_expect_exit(window_demo_screenshot_of_an_unwritable_file_is_reported CODE 1
               ARGS window-demo --screenshot ${CMAKE_BINARY_DIR}/no_such_folder/x.png
               OUT "--screenshot ${CMAKE_BINARY_DIR}/no_such_folder/x.png cannot be written")
# Without --at (or before the level scene is up) the picture is the level's first frame, never the black
# one before it.
add_test(NAME headless_screenshot_without_a_time_shows_the_level
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DFILE=${CMAKE_BINARY_DIR}/cli_screenshot_no_time.png
                 "-DARGS=--headless;--screenshot;${CMAKE_BINARY_DIR}/cli_screenshot_no_time.png"
                 "-DEXPECT_OUT=, GamePhase_Prepare)" -P ${render_dir}/screenshot_writes_png.script)
# A script that fails on the way to the picture names its line and exits with 3, writing nothing.
df_expect_exit(headless_screenshot_stops_at_a_failing_script CODE 3
               ARGS --headless --screenshot ${CMAKE_BINARY_DIR}/cli_failed_script.png --at 20 --script ${render_dir}/../scenario/fixtures/start_then_stall.txt
               OUT "line 6: until Freezing timed out")
set_tests_properties(headless_screenshot_stops_at_a_failing_script headless_screenshot_writes_a_png_and_its_stats headless_screenshot_rejects_a_bad_time
                     headless_screenshot_rejects_a_bad_size headless_stats_need_a_drawn_frame
                     headless_screenshot_of_an_unwritable_file_is_reported
                     window_demo_screenshot_of_an_unwritable_file_is_reported
                     headless_screenshot_without_a_time_shows_the_level PROPERTIES LABELS render)

# Without a display the game says so and the built-in player plays instead of the window.
add_test(NAME game_without_a_display_plays_headless
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -P ${render_dir}/no_display_fallback.script)
set_tests_properties(game_without_a_display_plays_headless PROPERTIES LABELS render)

# The look sheet: five levels played and drawn small, one PNG; bad usage is refused before playing.
add_test(NAME headless_contact_sheet_writes_one_png
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DFILE=${CMAKE_BINARY_DIR}/cli_contact_sheet.png
                 "-DARGS=--headless;--contact-sheet;${CMAKE_BINARY_DIR}/cli_contact_sheet.png;--size;54x96;--lang;cn"
                 "-DEXPECT_OUT=thumbnails of frames drawn at 54 x 96" -P ${render_dir}/screenshot_writes_png.script)
df_expect_exit(headless_contact_sheet_rejects_a_missing_file CODE 1
               ARGS --headless --size 54x96 --contact-sheet
               OUT "--contact-sheet needs a PNG file")
# Any levels: a McFlurry and a cone, each from its own level, named on the sheet by the game's numbers.
add_test(NAME headless_contact_sheet_draws_the_levels_named
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DFILE=${CMAKE_BINARY_DIR}/cli_contact_sheet_lines.png
                 "-DARGS=--headless;--contact-sheet;${CMAKE_BINARY_DIR}/cli_contact_sheet_lines.png;--levels;21,31;--size;54x96"
                 "-DEXPECT_OUT=level=31 GamePhase_MakeCurveConeIceCream, phase starts" -P ${render_dir}/screenshot_writes_png.script)
df_expect_exit(headless_contact_sheet_rejects_a_backward_range CODE 1
               ARGS --headless --contact-sheet ${CMAKE_BINARY_DIR}/cli_contact_sheet_bad.png --levels 5-3
               OUT "--levels takes levels and ranges")
set_tests_properties(headless_contact_sheet_writes_one_png headless_contact_sheet_rejects_a_missing_file
                     headless_contact_sheet_draws_the_levels_named headless_contact_sheet_rejects_a_backward_range
                     PROPERTIES LABELS render)
