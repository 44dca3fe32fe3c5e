# Tests of the project model: number text, the word reader, units, data-file writing and reading
# in every layout, stage files, a fuzz-style run of the reader, and `korval convert`. The engine
# library checks that written files are accepted and the run closes.
korval_add_test(test_app_model DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_model korval_convert korval_test_support korval_cli_core LABELS app)
