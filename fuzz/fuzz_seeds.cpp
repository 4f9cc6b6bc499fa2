// Writes the seed inputs of the file fuzz targets from the game's data folder, so that the
// repository keeps no copies: every scene bundled with the templates it names (see
// file_bundle.h), every clip, and the build list.
//
//     fuzz_seeds ASSETS OUT   ->  OUT/scene_file/, OUT/clip_file/, OUT/build_list/
#include "fuzz/file_bundle.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every text in a value that names a template of the data folder: the templates entries start
// from and the template fields of components alike.
void namedTemplates(const nlohmann::json& value, const fs::path& templates, std::vector<std::string>& found) {
    std::vector<const nlohmann::json*> pending{&value};
    while (!pending.empty()) {
        const nlohmann::json* v = pending.back();
        pending.pop_back();
        if (v->is_string()) {
            const std::string& s = v->get_ref<const std::string&>();
            // Most texts are not template names at all (dialogue may run past the longest file
            // name), so a failed look-up only means "not a template".
            std::error_code unused;
            if (!s.empty() && s.find("..") == std::string::npos &&
                fs::is_regular_file(templates / (s + ".json"), unused))
                found.push_back(s);
        } else if (v->is_structured()) {
            for (const nlohmann::json& item : *v)
                pending.push_back(&item);
        }
    }
}

std::string bundleOf(const fs::path& scene, const fs::path& templates) {
    std::string text = readText(scene);
    std::vector<std::pair<std::string, std::string>> bundled;
    std::set<std::string> seen;
    std::vector<std::string> pending;
    namedTemplates(nlohmann::json::parse(text), templates, pending);
    while (!pending.empty()) {
        std::string path = pending.back();
        pending.pop_back();
        if (!seen.insert(path).second) continue;
        std::string body = readText(templates / (path + ".json"));
        namedTemplates(nlohmann::json::parse(body), templates, pending);
        bundled.emplace_back(path, body);
    }
    return joinBundle(text, bundled);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds ASSETS OUT\n");
        return 2;
    }
    const fs::path assets = argv[1], out = argv[2];
    try {
        for (const auto& entry : fs::directory_iterator(assets / "scenes"))
            if (entry.path().extension() == ".json")
                writeText(out / "scene_file" / entry.path().filename(),
                          bundleOf(entry.path(), assets / "templates"));
        for (const auto& entry : fs::recursive_directory_iterator(assets / "anim"))
            if (entry.path().extension() == ".json") {
                std::string name = fs::relative(entry.path(), assets / "anim").string();
                for (char& c : name)
                    if (c == '/') c = '_';
                writeText(out / "clip_file" / name, readText(entry.path()));
            }
        writeText(out / "build_list" / "build.json", readText(assets / "build.json"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
