/*
 * Finds the game's files on disk and caches what is read from them. Lookups by resource path check
 * the path's form first, then try the data folder before any bundle folder, and answer with an
 * empty path when the form is refused. The build list and the layer table are each read on first
 * use and kept even when reading failed, so a broken file is not read again. Templates are
 * compiled on demand, and compiling one may come back into this class for the template it starts
 * from, which is why the names being loaded are kept as a stack.
 */
#include "engine/data/assets.h"

#include "engine/core/log.h"
#include "engine/data/prototype.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MaxTemplateNesting = 16;

// Relies on Linux's /proc link to the running executable; gives an empty path when the link can't
// be read, which makes the caller skip its search upwards.
fs::path programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

bool looksLikeAssets(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "build.json", ec);
}

// Returns the first match in a fixed order. The environment variable is taken as it is, without
// looking for build.json, so a wrong value shows up only when files are read.
fs::path locateRoot(Log& log) {
    if (const char* env = std::getenv("SNIPER_ASSETS"); env && *env) return env;
    fs::path at = programFolder();
    // Tries the program's own folder and up to three above it: for /a/b/c/game that is /a/b/c,
    // /a/b, /a and /.
    for (int up = 0; up < 4 && !at.empty(); ++up, at = at.parent_path()) {
        if (looksLikeAssets(at / "assets")) return at / "assets";
        // The filesystem root is its own parent, so without this the same folder would be tried
        // again.
        if (at == at.parent_path()) break;
    }
    if (looksLikeAssets(SNIPER_DEFAULT_ASSETS)) return SNIPER_DEFAULT_ASSETS;
    log.fail("no data folder found (no build.json beside the program or in {}); set SNIPER_ASSETS",
             SNIPER_DEFAULT_ASSETS);
    return SNIPER_DEFAULT_ASSETS;
}

fs::path locateGenerated() {
    if (const char* env = std::getenv("SNIPER_GENERATED"); env && *env) return env;
    return SNIPER_DEFAULT_GENERATED;
}

} // namespace

// Passes the parameter `log` to the search, because log_ is declared after root_ and is not yet
// bound when root_ is initialised.
Assets::Assets(fs::path root, Log& log)
    : root_(root.empty() ? locateRoot(log) : std::move(root)), generatedRoot_(locateGenerated()), log_(log) {}

// Defined here rather than in the header, where Prototype is only declared: destroying the
// unique_ptrs in templates_ needs the complete type.
Assets::~Assets() = default;

fs::path Assets::defaultRoot(Log& log) {
    return locateRoot(log);
}

bool Assets::validResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks each part between slashes: "UI/Canvas" passes, while "UI//Canvas" fails on its empty
    // middle part and "UI/../x" on "..". This keeps the joined path from climbing out of its
    // folder by name.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// An empty result means the path was refused, not that the file is missing; callers that care
// about existence must test for it, as hasTemplate does.
fs::path Assets::resourcePath(std::string_view folder, std::string_view path,
                              std::string_view extension) const {
    if (!validResourcePath(path)) return {};
    // The extension is appended as text, so a name with a dot keeps it: "a.b" becomes "a.b.json".
    const std::string name = std::string(path) + std::string(extension);
    fs::path file = root_ / folder / name;
    std::error_code ec;
    if (!bundleRoots_.empty() && !fs::is_regular_file(file, ec))
        for (const fs::path& bundle : bundleRoots_)
            if (fs::path inBundle = bundle / folder / name; fs::is_regular_file(inBundle, ec))
                return inBundle;
    return file; // missing: named where the game's own data would have it
}

// Adding the same folder twice keeps its first position, and so its place in the search order.
void Assets::addBundleRoot(fs::path folder) {
    if (std::find(bundleRoots_.begin(), bundleRoots_.end(), folder) == bundleRoots_.end())
        bundleRoots_.push_back(std::move(folder));
}

fs::path Assets::find(std::string_view folder, std::string_view path,
                      std::initializer_list<std::string_view> extensions) const {
    if (!validResourcePath(path)) return {};
    std::error_code ec;
    std::vector<const fs::path*> bases{&root_};
    for (const fs::path& bundle : bundleRoots_)
        bases.push_back(&bundle);
    // Generated files come last, after the bundles, so a file of the same name in either of the
    // others wins.
    bases.push_back(&generatedRoot_);
    // The folder is the outer loop: a file with the last extension in the data folder is chosen
    // over one with the first extension in a bundle.
    for (const fs::path* base : bases)
        for (std::string_view extension : extensions) {
            fs::path file = *base / folder / (std::string(path) + std::string(extension));
            if (fs::is_regular_file(file, ec)) return file;
        }
    return {};
}

fs::path Assets::scenePath(std::string_view name) const {
    return resourcePath("scenes", name, ".json");
}

fs::path Assets::templatePath(std::string_view path) const {
    return resourcePath("templates", path, ".json");
}

bool Assets::hasTemplate(std::string_view path) const {
    fs::path file = templatePath(path);
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

std::string Assets::shown(const fs::path& file) const {
    std::error_code ec;
    fs::path rel = fs::relative(file, root_, ec);
    return ec || rel.empty() ? file.string() : rel.string();
}

const std::vector<std::string>& Assets::buildList() {
    if (buildList_) return *buildList_;
    // Set before reading, so a failure leaves an empty list behind and the error is logged once
    // rather than on each call.
    buildList_.emplace();
    fs::path file = root_ / "build.json";
    try {
        nlohmann::json doc = readJsonFile(file, "build.json");
        if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            throw DataError("build.json: expected { \"scenes\": [ names by build index ] }");
        for (const auto& name : doc["scenes"]) {
            if (!name.is_string() || !validResourcePath(name.get<std::string>()))
                throw DataError("build.json: every scene must be a name, got " + name.dump());
            buildList_->push_back(name.get<std::string>());
        }
    } catch (const DataError& e) {
        log_.error(e.what());
        // Drops the names read before the bad entry; a partial list would look complete to
        // callers.
        buildList_->clear();
    }
    return *buildList_;
}

// If a scene is listed twice, its first index is returned.
int Assets::buildIndexOf(std::string_view scene) {
    const auto& list = buildList();
    auto it = std::find(list.begin(), list.end(), scene);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::optional<std::string> Assets::sceneAt(int buildIndex) {
    const auto& list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(buildIndex)];
}

std::optional<int> Assets::layerNamed(std::string_view name, std::string& error) {
    if (!layers_) {
        // As with the build list, the table exists from here on even if reading fails;
        // layersError_ then answers each later lookup.
        layers_.emplace();
        try {
            const nlohmann::json doc = readJsonFile(root_ / "layers.json", "layers.json");
            if (!doc.is_object()) throw DataError("layers.json: expected an object of layer numbers by name");
            for (const auto& [layer, number] : doc.items()) {
                if (!number.is_number_integer() || number.get<long long>() < 0 ||
                    number.get<long long>() > 31)
                    throw DataError("layers.json: layer '" + layer + "' must be a number within 0..31");
                layers_->emplace(layer, number.get<int>());
            }
        } catch (const DataError& e) {
            // One bad entry discards the whole table, so lookups don't depend on where in the file
            // the mistake stands.
            layers_->clear();
            layersError_ = e.what();
        }
    }
    if (auto it = layers_->find(name); it != layers_->end()) return it->second;
    error =
        layersError_.empty() ? "no layer is named '" + std::string(name) + "' in layers.json" : layersError_;
    return std::nullopt;
}

// Successes are cached, failures are not: a template that failed is read again at the next
// request. The returned pointer is owned by this object and stays valid as long as it does, since
// entries are never removed or replaced.
const Prototype* Assets::templatePrototype(std::string_view path, std::string& error) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    std::string name(path);
    if (!validResourcePath(path)) {
        error = "'" + name + "' is not a valid resource path";
        return nullptr;
    }
    // The stack holds the templates whose compilation has not finished. If A starts from B and B
    // from A, the second request for A finds it here and stops the recursion.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end()) {
        error = "template '" + name + "' contains itself";
        return nullptr;
    }
    // A template that starts from another checks that one first, one call deeper each time.
    if (loadingTemplates_.size() >= MaxTemplateNesting) {
        error = "templates start from templates more than " + std::to_string(MaxTemplateNesting) + " deep";
        return nullptr;
    }
    fs::path file = templatePath(path);
    std::string shownName = "templates/" + name + ".json";
    // Must be pushed before compiling, which gets *this and can call back into this method. Each
    // push is undone on success and on a DataError, or a later request for the name would be
    // reported as containing itself.
    loadingTemplates_.push_back(name);
    try {
        nlohmann::json doc = readJsonFile(file, shownName);
        auto proto = std::make_unique<Prototype>(compilePrototype(doc, shownName, true, *this));
        loadingTemplates_.pop_back();
        return templates_.emplace(name, std::move(proto)).first->second.get();
    } catch (const DataError& e) {
        loadingTemplates_.pop_back();
        error = e.what();
        return nullptr;
    }
}

} // namespace engine
