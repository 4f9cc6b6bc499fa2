/*
 * Writes the current language's text into a text element on enabling and on each ChangLanguage
 * call.
 */
#include "bridge/language_text_component.h"

#include "engine/core/component_type.h"
#include "engine/widgets/text.h"

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void LanguageTextComponent::onEnable() {
    // Pairs run to the shorter list's end. The loop does not stop at a match, so A to B followed
    // by B to C ends as C.
    for (std::size_t i = 0; i < TextArr.size() && i < TextArr2.size(); ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage);
}

void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = getComponent<engine::Text>();
    if (!mText) return;
    std::string source = language == Language::Chinese ? ChineseText : EnglishText;
    // An empty text leaves the element as it was.
    if (source.empty()) return;
    replaceAll(source, "\\n", "\n");
    replaceAll(source, "*", "\n");
    mText->text = source;
}

REGISTER_COMPONENT(LanguageTextComponent,
                   FIELD(mText),
                   FIELD(ChineseText),
                   FIELD(EnglishText),
                   FIELD(TextArr),
                   FIELD(TextArr2));
