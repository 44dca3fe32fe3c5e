# AddressSanitizer and UndefinedBehaviorSanitizer for a whole build tree (the "asan" preset).
# Every target built in such a tree gets them, so the tests and the engine they load agree.
if(KORVAL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
