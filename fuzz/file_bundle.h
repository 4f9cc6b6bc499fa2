#pragma once
// Several data files in one fuzzing input: a scene and the templates it starts from. The scene
// comes first; each template follows a line of its own, "#template Resource/Path":
//
//     { "objects": [ { "template": "Props/Crate" } ] }
//     #template Props/Crate
//     { "name": "Crate" }

#include <string>
#include <string_view>
#include <vector>

struct BundledTemplate {
    std::string_view path; // as written: not yet checked
    std::string_view text;
};

struct FileBundle {
    std::string_view scene;
    std::vector<BundledTemplate> templates;
};

FileBundle splitBundle(std::string_view input);
std::string joinBundle(std::string_view scene,
                       const std::vector<std::pair<std::string, std::string>>& templates);
