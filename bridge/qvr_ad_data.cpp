#include "bridge/qvr_ad_data.h"

using engine::JsonRecord;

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

const JsonRecord<QVRIconAd>& jsonFields(const QVRIconAd&) {
    static const auto fields = JsonRecord<QVRIconAd>()
                                   .field("type", &QVRIconAd::type)
                                   .field("horizontal", &QVRIconAd::horizontal)
                                   .field("vertical", &QVRIconAd::vertical)
                                   .field("horizontal_num", &QVRIconAd::horizontal_num)
                                   .field("vertical_num", &QVRIconAd::vertical_num);
    return fields;
}

const JsonRecord<QVRNaviteAdData>& jsonFields(const QVRNaviteAdData&) {
    static const auto fields = JsonRecord<QVRNaviteAdData>()
                                   .field("adList", &QVRNaviteAdData::adList)
                                   .field("code", &QVRNaviteAdData::code)
                                   .field("config", &QVRNaviteAdData::config)
                                   .field("icon", &QVRNaviteAdData::icon);
    return fields;
}

std::optional<QVRNaviteAdData> decodeNaviteAdData(std::string_view text, std::string& error) {
    std::optional<engine::Json> json = engine::Json::parse(text, &error);
    if (!json) return std::nullopt;
    QVRNaviteAdData data;
    if (!engine::readRecord(*json, data, error)) return std::nullopt;
    return data;
}
