# Tests of the result graphics (widgets run offscreen).
korval_add_test(test_app_graphics DIR ${CMAKE_CURRENT_LIST_DIR}
    LIBS korval_app_graphics Qt6::Test LABELS app)
