/*
 * Converts the advertisement records from JSON text and back to JSON values. Reading goes through
 * one field table per record type, which pairs each key with a member; decodeNaviteAdData parses
 * the text and has the outermost record filled. Writing does not use the tables: the toJson
 * overloads spell the same keys out again and nest one another for the inner records. A field that
 * is added or renamed therefore has to be changed in both places, or it will be read but not
 * logged, or the reverse.
 */
#include "bridge/qvr_ad_data.h"

using engine::JsonRecord;

// The parameter is unused and only selects the overload for its type. The table is a
// function-local static, built at the first call and then shared, so the returned reference stays
// valid for later callers.
const JsonRecord<QVRADConfig>& jsonFields(const QVRADConfig&) {
    static const auto fields = JsonRecord<QVRADConfig>()
                                   .field("closeBgBtn", &QVRADConfig::closeBgBtn)
                                   .field("isTest", &QVRADConfig::isTest)
                                   .field("isTextBtn", &QVRADConfig::isTextBtn)
                                   .field("closeBtnWidth", &QVRADConfig::closeBtnWidth)
                                   .field("closeBtnHeight", &QVRADConfig::closeBtnHeight)
                                   .field("closePosX", &QVRADConfig::closePosX)
                                   .field("closePosY", &QVRADConfig::closePosY);
    return fields;
}

// The quoted names are the keys in the publisher's JSON; renaming a member is harmless, but
// changing a string stops that key from being read.
const JsonRecord<QVRNaviteAdItem>& jsonFields(const QVRNaviteAdItem&) {
    static const auto fields = JsonRecord<QVRNaviteAdItem>()
                                   .field("adId", &QVRNaviteAdItem::adId)
                                   .field("title", &QVRNaviteAdItem::title)
                                   .field("desc", &QVRNaviteAdItem::desc)
                                   .field("source", &QVRNaviteAdItem::source)
                                   .field("icon", &QVRNaviteAdItem::icon)
                                   .field("imgUrlList", &QVRNaviteAdItem::imgUrlList)
                                   .field("videoUrlList", &QVRNaviteAdItem::videoUrlList)
                                   .field("videoRatio", &QVRNaviteAdItem::videoRatio)
                                   .field("logoUrl", &QVRNaviteAdItem::logoUrl)
                                   .field("clickBtnTxt", &QVRNaviteAdItem::clickBtnTxt)
                                   .field("creativeType", &QVRNaviteAdItem::creativeType)
                                   .field("interactionType", &QVRNaviteAdItem::interactionType);
    return fields;
}

// The two `_num` fields are integers, while `horizontal` and `vertical` are words, so the similar
// keys must not be swapped.
const JsonRecord<QVRIconAd>& jsonFields(const QVRIconAd&) {
    static const auto fields = JsonRecord<QVRIconAd>()
                                   .field("type", &QVRIconAd::type)
                                   .field("horizontal", &QVRIconAd::horizontal)
                                   .field("vertical", &QVRIconAd::vertical)
                                   .field("horizontal_num", &QVRIconAd::horizontal_num)
                                   .field("vertical_num", &QVRIconAd::vertical_num);
    return fields;
}

// The outermost table: `adList`, `config` and `icon` are themselves records, or a list of them,
// with tables of their own above.
const JsonRecord<QVRNaviteAdData>& jsonFields(const QVRNaviteAdData&) {
    static const auto fields = JsonRecord<QVRNaviteAdData>()
                                   .field("adList", &QVRNaviteAdData::adList)
                                   .field("code", &QVRNaviteAdData::code)
                                   .field("config", &QVRNaviteAdData::config)
                                   .field("icon", &QVRNaviteAdData::icon);
    return fields;
}

// Fails in two stages, for text that is not JSON and for JSON that does not fit the record, and
// both report through the same `error`.
std::optional<QVRNaviteAdData> decodeNaviteAdData(std::string_view text, std::string& error) {
    std::optional<engine::Json> json = engine::Json::parse(text, &error);
    if (!json) return std::nullopt;
    QVRNaviteAdData data;
    // A record that fails halfway is dropped as a whole, so the caller gets a complete one or
    // none.
    if (!engine::readRecord(*json, data, error)) return std::nullopt;
    return data;
}

namespace {

engine::Json texts(const std::vector<std::string>& list) {
    // The iterator pair turns each string into one JSON element in the same order; an empty vector
    // gives an empty list.
    return engine::Json::List(list.begin(), list.end());
}

// Kept inside this file, as single advertisements are only written as part of the whole record
// below. Its three string lists go through texts().
engine::Json toJson(const QVRNaviteAdItem& item) {
    return engine::Json::Object{{"adId", item.adId},
                                {"title", item.title},
                                {"desc", item.desc},
                                {"source", item.source},
                                {"icon", item.icon},
                                {"imgUrlList", texts(item.imgUrlList)},
                                {"videoUrlList", texts(item.videoUrlList)},
                                {"videoRatio", texts(item.videoRatio)},
                                {"logoUrl", item.logoUrl},
                                {"clickBtnTxt", item.clickBtnTxt},
                                {"creativeType", item.creativeType},
                                {"interactionType", item.interactionType}};
}

} // namespace

// Carries the same seven keys as the field table for this type, so the logged object can be
// compared directly with what was sent.
engine::Json toJson(const QVRADConfig& config) {
    return engine::Json::Object{{"closeBgBtn", config.closeBgBtn},
                                {"isTest", config.isTest},
                                {"isTextBtn", config.isTextBtn},
                                {"closeBtnWidth", config.closeBtnWidth},
                                {"closeBtnHeight", config.closeBtnHeight},
                                {"closePosX", config.closePosX},
                                {"closePosY", config.closePosY}};
}

engine::Json toJson(const QVRIconAd& icon) {
    return engine::Json::Object{{"type", icon.type},
                                {"horizontal", icon.horizontal},
                                {"vertical", icon.vertical},
                                {"horizontal_num", icon.horizontal_num},
                                {"vertical_num", icon.vertical_num}};
}

engine::Json toJson(const QVRNaviteAdData& data) {
    // Filled in the order of `adList` and moved into the object to save a copy. Every
    // advertisement is written, though only the first is shown, and with none the key is still
    // there with an empty list.
    engine::Json::List ads;
    for (const QVRNaviteAdItem& item : data.adList)
        ads.push_back(toJson(item));
    return engine::Json::Object{{"adList", std::move(ads)},
                                {"code", data.code},
                                {"config", toJson(data.config)},
                                {"icon", toJson(data.icon)}};
}
