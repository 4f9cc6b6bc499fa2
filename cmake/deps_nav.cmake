# Recast/Detour. Debian ships neither a CMake config nor a pkg-config file for it: the headers sit
# in their own folder under the include path and each part is its own shared library.
find_path(RECAST_INCLUDE_DIR recastnavigation/DetourCrowd.h REQUIRED)
set(RECAST_LIBRARIES)
foreach(part Recast Detour DetourCrowd DetourTileCache DebugUtils)
  find_library(RECAST_${part}_LIBRARY ${part} REQUIRED)
  list(APPEND RECAST_LIBRARIES ${RECAST_${part}_LIBRARY})
endforeach()
