// bake_navmeshes ASSETS OUT STAMP: bakes the navigation mesh of every scene in ASSETS/scenes that
// has walkable geometry into OUT/SCENE.navmesh, removes the bakes of scenes that no longer have
// any, and writes STAMP when done. Only scenes that use NavSurface, themselves or through their
// templates, are loaded.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/widgets/widgets.h"

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Finds the scenes that need a navigation mesh by searching their JSON as plain text, then loads
// just those and saves their meshes. The templates are searched first, because a scene may get its
// NavSurface only through one. Each scene that passes is loaded into a headless engine of its own,
// so nothing carries over between scenes. The first scene that fails to load or save ends the run
// with exit code 1, before the stamp is written.
std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resource paths ("Props/Street") of the templates that hold a NavSurface, or use one that does.
std::set<std::string> walkableTemplates(const fs::path& templates) {
    std::vector<std::pair<std::string, std::string>> all; // path, text
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop instead of an exception. The file
    // Props/Street.json under it is kept as "Props/Street", with forward slashes on every
    // platform.
    for (const auto& item : fs::recursive_directory_iterator(templates, ec))
        if (item.path().extension() == ".json")
            all.emplace_back(fs::relative(item.path(), templates).replace_extension().generic_string(),
                             textOf(item.path()));
    std::set<std::string> found;
    // Repeats until a pass adds nothing, because a template may be listed before the one it uses.
    // If A names B and B holds a NavSurface, the first pass adds B, the second A, and the third
    // ends the loop. Templates that name each other do no harm, as each is added once at most.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [path, text] : all) {
            if (found.count(path)) continue;
            // The quotes are part of the search, so that "Props/Street" is not found inside
            // "Props/Street2".
            bool uses = text.find("\"NavSurface\"") != std::string::npos;
            for (const std::string& inner : found)
                uses = uses || text.find("\"" + inner + "\"") != std::string::npos;
            if (uses) grew = found.insert(path).second;
        }
    }
    return found;
}

// Matches any quoted string, whatever its role in the JSON. A false match only costs a load, since
// main asks for the mesh itself before saving.
bool usesNavSurface(const std::string& text, const std::set<std::string>& templates) {
    if (text.find("\"NavSurface\"") != std::string::npos) return true;
    for (const std::string& t : templates)
        if (text.find("\"" + t + "\"") != std::string::npos) return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bake_navmeshes ASSETS OUT STAMP\n";
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2], stamp = argv[3];
    std::error_code ec;
    fs::create_directories(out, ec);
    const std::set<std::string> templates = walkableTemplates(assets / "templates");
    int baked = 0;
    for (const auto& item : fs::directory_iterator(assets / "scenes", ec)) {
        if (item.path().extension() != ".json") continue;
        const std::string scene = item.path().stem().string();
        const fs::path bake = out / (scene + ".navmesh");
        if (!usesNavSurface(textOf(item.path()), templates)) {
            // A bake that does not exist is no error here.
            fs::remove(bake, ec);
            continue;
        }
        engine::Engine e({.assetsDir = assets, .headless = true, .quiet = true});
        engine::Input::of(e);
        engine::Widgets::of(e);
        engine::Navigation& nav = engine::Navigation::of(e);
        // Must come before the load, so that the mesh is built anew and not taken from an earlier
        // bake.
        nav.useBakes(false);
        if (!e.scenes().loadNow(scene)) {
            std::cerr << "bake_navmeshes: scene '" << scene << "' could not be loaded\n";
            return 1;
        }
        std::string error;
        // The text mentioned a NavSurface but the loaded scene gave no mesh, so an older bake must
        // go too.
        if (!nav.hasMesh()) {
            fs::remove(bake, ec);
        } else if (!nav.saveBake(bake, error)) {
            std::cerr << "bake_navmeshes: scene '" << scene << "': " << error << "\n";
            return 1;
        } else {
            ++baked;
        }
    }
    std::ofstream(stamp) << baked << " navigation meshes baked\n";
    return 0;
}
