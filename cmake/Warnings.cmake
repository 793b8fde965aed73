# Every target of the project compiles with these warnings, kept at zero.
add_library(appshell_warnings INTERFACE)
target_compile_options(appshell_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wformat=2)
if(APPSHELL_WERROR)
  target_compile_options(appshell_warnings INTERFACE -Werror)
endif()
