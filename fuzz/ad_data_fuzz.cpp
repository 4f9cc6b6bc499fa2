// Advertisement data as the publisher layer sends it: JSON decoded into the records by name.
#include "bridge/qvr_ad_data.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<QVRNaviteAdData> decoded =
        decodeNaviteAdData(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (decoded && !decoded->adList.empty()) {
        volatile std::size_t images = decoded->adList.front().imgUrlList.size();
        (void)images;
    }
    return 0;
}
