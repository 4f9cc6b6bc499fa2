// The desktop publisher's configuration file, whatever a player puts in it.
#include "bridge/desktop_publisher.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<PublisherConfig> config =
        PublisherConfig::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (config) {
        volatile std::size_t text = config->channel.dump().size();
        (void)text;
    }
    return 0;
}
