# SDL2, libepoxy, stb, Dear ImGui, FreeType and fontconfig.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# libstb.so holds the implementations of stb_image and stb_image_write; the headers only declare.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
