# The shipped game data passes its own validator.
add_test(NAME validate_shipped_data COMMAND dessert-factory validate)
set_tests_properties(validate_shipped_data PROPERTIES LABELS unit)
