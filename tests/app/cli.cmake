# Every number on the command line is checked: a bad one is a usage error (exit 1) that names the
# option, never a crash, a run for days or a value taken as it came.
set(expect_exit ${CMAKE_CURRENT_LIST_DIR}/../data/expect_exit.script)
set(shot ${CMAKE_BINARY_DIR}/cli_numbers.png)
# name | arguments (space-separated) | what the message says
set(bad_numbers
    "window_demo_at_text|window-demo --screenshot ${shot} --at abc|--at needs a time in seconds"
    "window_demo_at_huge|window-demo --screenshot ${shot} --at 1e99|--at needs a time in seconds"
    "window_demo_at_nan|window-demo --screenshot ${shot} --at nan|--at needs a time in seconds"
    "window_demo_at_negative|window-demo --at -1|--at needs a time in seconds"
    "window_demo_at_no_value|window-demo --screenshot ${shot} --at|--at needs a time in seconds"
    "screenshot_at_inf|--headless --screenshot ${shot} --at inf|--at needs a game time in seconds"
    "screenshot_at_past_the_cap|--headless --screenshot ${shot} --at 1e9|--at needs a game time in seconds"
    "scatter_nan|--headless --scatter nan|--scatter needs a number of seconds"
    "scatter_inf|--headless --scatter inf|--scatter needs a number of seconds"
    "seed_fraction|--headless --seed 1.5|--seed needs a whole number"
    "level_zero|--headless --level 0|--level needs a level number"
    "autoplay_huge|--headless --autoplay 2147483648|--autoplay needs a number of levels"
    "play_seconds_nan|play --seconds nan|--seconds needs a number of seconds")
foreach(row IN LISTS bad_numbers)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 arguments)
  list(GET fields 2 message)
  string(REPLACE " " ";" arguments "${arguments}")
  add_test(NAME cli_rejects_${name}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:dessert-factory> "-DARGS=${arguments}" -DEXPECT_CODE=1
                   "-DEXPECT_OUT=${message}" -P ${expect_exit})
  set_tests_properties(cli_rejects_${name} PROPERTIES LABELS unit)
endforeach()
