# Dear ImGui with FreeType, and fontconfig to find the fonts.
find_package(PkgConfig REQUIRED)
if(NOT TARGET SDL2::SDL2)
  find_package(SDL2 REQUIRED CONFIG)
endif()
if(NOT TARGET PkgConfig::EPOXY)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
# A static libimgui.a with its SDL2 platform backend and FreeType font builder compiled in; its
# pkg-config file leaves out what those need.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
target_link_libraries(PkgConfig::IMGUI INTERFACE Freetype::Freetype SDL2::SDL2 ${CMAKE_DL_LIBS})
