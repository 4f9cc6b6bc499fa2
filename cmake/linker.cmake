# The linker: lld where the compiler can use it (the cross compiler cannot), else gold, else the
# compiler's own. Every test program holds the whole game with its debug information; the
# default linker takes three times as long over each, and there are dozens in every build.
include(CheckLinkerFlag)
foreach(linker lld gold)
  check_linker_flag(CXX "-fuse-ld=${linker}" SNIPER_LINKS_WITH_${linker})
  if(SNIPER_LINKS_WITH_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()
