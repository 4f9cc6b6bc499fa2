#pragma once
// A text element that shows its Chinese or its English version by the run's language, each time
// its object is enabled. "\n" typed as two characters and "*" break the line. A small table
// corrects Chinese captions that were entered too short.

#include "bridge/language_manager.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

class LanguageTextComponent : public engine::Component {
public:
    engine::Ref<engine::Text> mText; // the element; the own object's when unset
    std::string ChineseText;
    std::string EnglishText;
    std::vector<std::string> TextArr = {"对", "不", "加载", "戏", "附件", "范围"}; // to be corrected
    std::vector<std::string> TextArr2 = {"确定", "取消", "加载中",
                                         "开始", "配件", "开始射击"}; // their corrections

    // Shows the text of that language; an unset source text leaves what the element shows.
    void ChangLanguage(Language language);

protected:
    void onEnable() override;
};
