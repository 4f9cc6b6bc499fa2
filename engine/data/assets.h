#pragma once
// The game's data folder: scenes, templates, the build list and generated resources, found by
// resource path ("UI/Canvas" is templates/UI/Canvas.json). Templates are read and checked once
// and kept for the rest of the run.

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
struct Prototype;

class Assets {
public:
    // An empty root is looked for: $SNIPER_ASSETS, then assets/ beside or above the program,
    // then the source tree the program was built from.
    // Generated resources (sounds made by the build) are in a second folder: $SNIPER_GENERATED, or
    // the build tree's generated/ folder.
    Assets(std::filesystem::path root, Log& log);
    ~Assets();

    // The folder an empty root stands for (the search above); tests use it to find the game's data.
    static std::filesystem::path defaultRoot(Log& log);

    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& generatedRoot() const { return generatedRoot_; }

    // A resource path is relative, uses '/', and has no "." or ".." parts; anything else is refused.
    static bool validResourcePath(std::string_view path);
    std::filesystem::path scenePath(std::string_view name) const;
    std::filesystem::path templatePath(std::string_view path) const;
    std::filesystem::path resourcePath(std::string_view folder, std::string_view path,
                                       std::string_view extension) const;
    // The first existing file folder/path+extension, trying the extensions in order in the data
    // folder, then in the generated folder; empty when there is none or the path is not valid.
    std::filesystem::path find(std::string_view folder, std::string_view path,
                               std::initializer_list<std::string_view> extensions) const;
    bool hasTemplate(std::string_view path) const;

    // A loaded asset bundle's folder: scenes, templates, pictures and sounds the data folder does
    // not have are looked for there too, in the order bundles were added (the data folder first).
    void addBundleRoot(std::filesystem::path folder);
    const std::vector<std::filesystem::path>& bundleRoots() const { return bundleRoots_; }
    // A path relative to the data folder, for messages.
    std::string shown(const std::filesystem::path& file) const;

    // The build list (build.json): scene names by build index.
    const std::vector<std::string>& buildList();
    int buildIndexOf(std::string_view scene);           // -1 when not listed
    std::optional<std::string> sceneAt(int buildIndex); // nullopt when out of range

    // The checked template, or null with `error` set.
    const Prototype* templatePrototype(std::string_view path, std::string& error);

    // The layer a data file names ("weapon"), from the one table of layer names (layers.json:
    // { "name": number 0..31, ... }); none with `error` set when the name or the table is wrong.
    std::optional<int> layerNamed(std::string_view name, std::string& error);

private:
    std::filesystem::path root_;
    std::filesystem::path generatedRoot_;
    std::vector<std::filesystem::path> bundleRoots_;
    Log& log_;
    std::optional<std::vector<std::string>> buildList_;
    std::optional<std::map<std::string, int, std::less<>>> layers_;
    std::string layersError_; // why layers.json could not be read, once it was tried
    std::map<std::string, std::unique_ptr<Prototype>, std::less<>> templates_;
    std::vector<std::string> loadingTemplates_; // to catch templates that contain themselves
};

} // namespace engine
