# The headless game from the command line: exit codes, messages and byte-identical reruns.
set(scenario_dir ${CMAKE_CURRENT_LIST_DIR})

# The same seed and input give the same trace, store and events, byte for byte.
add_test(NAME headless_autoplay_reruns_identically
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--autoplay;5;--fresh;--trace;--dump-store;--dump-events"
                 "-DEXPECT_OUT=level=5 food=Popsicle" -DWORK=${CMAKE_BINARY_DIR}/scenario_rerun_autoplay
                 -P ${scenario_dir}/rerun_identical.script)
add_test(NAME headless_script_reruns_identically
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory>
                 "-DARGS=--headless;--script;${scenario_dir}/fixtures/play_level_1.txt;--trace;--dump-store;--dump-events"
                 "-DEXPECT_OUT=\"GameLevel\":2" -DWORK=${CMAKE_BINARY_DIR}/scenario_rerun_script
                 -P ${scenario_dir}/rerun_identical.script)

# A script that fails names its line and reason and exits with 3; so does one that does not parse.
df_expect_exit(headless_script_failure_names_the_line CODE 3
               ARGS --headless --script ${scenario_dir}/fixtures/start_then_stall.txt
               OUT "line 6: until Freezing timed out after 2")
df_expect_exit(headless_script_parse_error_names_the_line CODE 3
               ARGS --headless --script ${scenario_dir}/fixtures/bad_command.txt
               OUT "bad_command.txt:2: unknown command \"jump\"")
df_expect_exit(headless_missing_script_is_reported CODE 3
               ARGS --headless --script ${scenario_dir}/fixtures/no_such_script.txt
               OUT "no_such_script.txt cannot be read")

# Bad usage exits with 1 and says what was wrong.
df_expect_exit(headless_rejects_unknown_option CODE 1
               ARGS --headless --fast
               OUT "--headless does not take \"--fast\"")
df_expect_exit(headless_rejects_bad_language CODE 1
               ARGS --headless --lang fr
               OUT "--lang takes en or cn")
df_expect_exit(headless_rejects_bad_time CODE 1
               ARGS --headless --now yesterday
               OUT "--now takes YYYY-MM-DD")
df_expect_exit(headless_rejects_bad_ads_mode CODE 1
               ARGS --headless --ads always
               OUT "--ads takes reward, none or skip")
df_expect_exit(headless_rejects_script_with_autoplay CODE 1
               ARGS --headless --autoplay 1 --script ${scenario_dir}/fixtures/play_level_1.txt
               OUT "cannot be used together")

# --set places the store before the game starts: the run begins at the level it names; a setting that is
# no KEY=VALUE is bad usage.
df_expect_exit(headless_set_places_the_player_at_a_level CODE 0
               ARGS --headless --autoplay 1 --fresh --set GameLevel=3 --set GameCoin=7 --dump-store
               OUT "level=3 food=Popsicle")
# From a fresh store the built-in player goes by the first Luck stop (level 15) on to level 16: both
# wheels were spun.
df_expect_exit(headless_autoplay_goes_by_the_first_luck_stop CODE 0
               ARGS --headless --autoplay 16 --fresh --dump-store
               OUT "\"BigTurntable\":2")
df_expect_exit(headless_rejects_bad_set CODE 1
               ARGS --headless --set =3
               OUT "--set takes KEY=VALUE")

# The first McFlurry level, reached by the store, plays to its result.
add_test(NAME headless_autoplay_plays_a_first_mcflurry_level
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DDATA=${PROJECT_SOURCE_DIR}/assets/data
                 "-DARGS=--autoplay;1" -DWORK=${CMAKE_BINARY_DIR}/scenario_first_mcflurry
                 -P ${scenario_dir}/first_mcflurry_level.script)

set_tests_properties(headless_autoplay_reruns_identically headless_script_reruns_identically
                     headless_script_failure_names_the_line headless_script_parse_error_names_the_line
                     headless_missing_script_is_reported headless_rejects_unknown_option
                     headless_rejects_bad_language headless_rejects_bad_time headless_rejects_bad_ads_mode
                     headless_rejects_script_with_autoplay
                     headless_set_places_the_player_at_a_level headless_rejects_bad_set
                     headless_autoplay_goes_by_the_first_luck_stop headless_autoplay_plays_a_first_mcflurry_level
                     PROPERTIES LABELS scenario)

# Without --store the player's saves are never touched.
add_test(NAME headless_run_leaves_the_players_saves_alone
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=--headless;--autoplay;1"
                 -DWORK=${CMAKE_BINARY_DIR}/scenario_no_saves -P ${scenario_dir}/no_saves_touched.script)
set_tests_properties(headless_run_leaves_the_players_saves_alone PROPERTIES LABELS scenario)

# A store file carries the run over: the second run starts where the first one stopped.
add_test(NAME headless_store_file_continues_the_game
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DWORK=${CMAKE_BINARY_DIR}/scenario_store_file
                 -P ${scenario_dir}/store_continues.script)
set_tests_properties(headless_store_file_continues_the_game PROPERTIES LABELS scenario)

# A --store path that is not the game's (a folder, a file that is no database) stops the run with
# exit code 1 and is left as it was.
add_test(NAME headless_store_leaves_what_is_not_its_own
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> -DWORK=${CMAKE_BINARY_DIR}/scenario_store_not_ours
                 -P ${scenario_dir}/store_not_ours.script)
set_tests_properties(headless_store_leaves_what_is_not_its_own PROPERTIES LABELS scenario)

# Buying the last scene upgrade takes its button out of the view; the built-in player still goes back
# and plays the level.
df_expect_exit(headless_autoplay_buys_the_last_upgrade_and_plays_on CODE 0
               ARGS --headless --level 5 --set SceneUpgrade=6 --set GameCoin=100000 --set NoShowUpGradeBtn=show --autoplay 1 --fresh --dump-store
               OUT "\"SceneUpgrade\":7")
set_tests_properties(headless_autoplay_buys_the_last_upgrade_and_plays_on PROPERTIES LABELS scenario)
