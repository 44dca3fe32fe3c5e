# Coverage-guided fuzzing (the "fuzz" tree that fuzz/run.sh configures with clang): every target is
# instrumented for libFuzzer and built with AddressSanitizer and UndefinedBehaviorSanitizer; the
# harnesses in fuzz/ add libFuzzer's driver.
option(KORVAL_FUZZ "Build the libFuzzer harnesses of fuzz/ (needs clang)" OFF)
if(KORVAL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KORVAL_FUZZ needs clang (fuzz/run.sh configures it)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
