#pragma once
// The advertisement records the publisher layer sends as JSON, keyed by these field names.
// Absent keys leave zero, false or empty values.

#include "engine/data/json_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct QVRADConfig {
    bool closeBgBtn = false; // a tap on the close area counts as a click on the advertisement
    bool isTest = false;     // draw the close area visibly
    bool isTextBtn = false;  // a tap on the text group counts as a click
    std::int32_t closeBtnWidth = 0, closeBtnHeight = 0; // canvas units
    std::int32_t closePosX = 0, closePosY = 0;          // positive closePosY moves down
};

struct QVRNaviteAdItem {
    std::string adId; // echoed back in every report about this advertisement
    std::string title;
    std::string desc;
    std::string source;
    std::string icon;
    std::vector<std::string> imgUrlList;
    std::vector<std::string> videoUrlList;
    std::vector<std::string> videoRatio;
    std::string logoUrl;
    std::string clickBtnTxt;
    std::int32_t creativeType = 0;
    std::int32_t interactionType = 0;
};

struct QVRIconAd {
    std::int32_t type = 0;  // 2: the small icon layout
    std::string horizontal; // "left", "right", else centred
    std::string vertical;   // "top", "bottom", else centred
    std::int32_t horizontal_num = 0;
    std::int32_t vertical_num = 0;
};

struct QVRNaviteAdData {
    std::vector<QVRNaviteAdItem> adList; // only the first is shown
    std::int32_t code = 0;               // 200: success
    QVRADConfig config;
    QVRIconAd icon;
};

const engine::JsonRecord<QVRADConfig>& jsonFields(const QVRADConfig&);
const engine::JsonRecord<QVRNaviteAdItem>& jsonFields(const QVRNaviteAdItem&);
const engine::JsonRecord<QVRIconAd>& jsonFields(const QVRIconAd&);
const engine::JsonRecord<QVRNaviteAdData>& jsonFields(const QVRNaviteAdData&);

// The record in a JSON text; none, with `error` saying why, when the text is no such record.
std::optional<QVRNaviteAdData> decodeNaviteAdData(std::string_view text, std::string& error);

// The records as JSON objects under the same keys, for the log.
engine::Json toJson(const QVRADConfig& config);
engine::Json toJson(const QVRIconAd& icon);
engine::Json toJson(const QVRNaviteAdData& data);
