# Sanitizers apply to the whole build so that libraries and tests agree on the runtime.
if(APPSHELL_SANITIZE STREQUAL "address-undefined")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(APPSHELL_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT APPSHELL_SANITIZE STREQUAL "")
  message(FATAL_ERROR "Unknown APPSHELL_SANITIZE value: ${APPSHELL_SANITIZE}")
endif()

# A fuzzing build instruments every library for coverage, not only the harnesses: without it
# libFuzzer is blind to the code it is meant to explore. Only the harnesses link the fuzzer's
# main (fuzz/CMakeLists.txt).
if(APPSHELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The libFuzzer harnesses need clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang's pointer-overflow check fires inside RapidJSON's own stack on every parse; the
  # headers are not ours to fix, and the check still covers our code.
  if(APPSHELL_SANITIZE STREQUAL "address-undefined")
    add_compile_options("-fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/ubsan-ignorelist.txt")
  endif()
endif()
