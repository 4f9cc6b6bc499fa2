# Every target of ours gets the same warning set; sanitizers are switched on project-wide.
add_library(sniper_warnings INTERFACE)
target_compile_options(sniper_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  # Designated initialisers leave the other members at their defaults on purpose.
  -Wno-missing-field-initializers)
if(SNIPER_WERROR)
  target_compile_options(sniper_warnings INTERFACE -Werror)
endif()

if(SNIPER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing builds every object with libFuzzer's coverage hooks (clang only); the fuzz targets
# link its driver.
if(SNIPER_FUZZ)
  # clang 14 cannot emit the function-type check's prologue for coroutine frames once coverage
  # hooks are on ("cannot represent a difference across sections"); the other checks stay.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
