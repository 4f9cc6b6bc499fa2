#include "bench/bench_support.h"

#include "engine/core/component_type.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

REGISTER_COMPONENT(BenchMarker, FIELD(kind), FIELD(weight), FIELD(offset));
REGISTER_COMPONENT(BenchLabel, FIELD(text), FIELD(colour), FIELD(visible));
REGISTER_COMPONENT(BenchLink, FIELD(target));

DataFolder::DataFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("sniper-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    write("build.json", {{"scenes", nlohmann::json::array()}});
}

DataFolder::~DataFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void DataFolder::write(const std::string& relative, const nlohmann::json& doc) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << doc.dump(1);
}

std::unique_ptr<engine::Engine> makeEngine(const fs::path& assets) {
    engine::EngineConfig config;
    config.seed = 1;
    config.assetsDir = assets;
    config.quiet = true;
    return std::make_unique<engine::Engine>(config);
}

benchmark::Counter timePerItem(double items) {
    using benchmark::Counter;
    return Counter(items, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

nlohmann::json markedEntry(const std::string& name, int n) {
    nlohmann::json marker = {{"kind", n % 5}, {"weight", 0.25 * (n % 9)}, {"offset", {0, 1, n % 3}}};
    return {
        {"name", name},
        {"position", {n % 100, 0.5 * (n % 7), n / 100}},
        {"rotation", {0, (n * 37) % 360, 0}},
        {"components", {{"BenchMarker", std::move(marker)}}},
    };
}

}  // namespace bench
