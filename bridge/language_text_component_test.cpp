/*
 * Takes one caption through disabling and enabling to check which language it shows, how typed
 * line breaks come out, and when the element keeps its text.
 */
#include "bridge/bridge_test_support.h"
#include "bridge/language_text_component.h"
#include "engine/widgets/text.h"

TEST_F(BridgeTest, ALanguageTextShowsItsLanguageEachTimeItIsEnabled) {
    engine::SceneObject* o = e->createObject("Caption");
    // Inactive while the components are added, so that the first enabling finds both texts already
    // set.
    o->setActive(false);
    auto* text = o->addComponent<engine::Text>();
    text->text = "as typed";
    auto* both = o->addComponent<LanguageTextComponent>();
    both->ChineseText = "加载"; // entered too short: corrected
    both->EnglishText = "Loading\\nplease*wait";
    o->setActive(true);
    EXPECT_EQ(text->text, "Loading\nplease\nwait");

    LanguageManager::mLanguage = Language::Chinese;
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(text->text, "加载中");
    EXPECT_EQ(both->ChineseText, "加载中");

    both->ChineseText.clear(); // nothing to show: the element keeps its text
    both->ChangLanguage(Language::Chinese);
    EXPECT_EQ(text->text, "加载中");
    // The language is static, so it is put back for the tests that follow.
    LanguageManager::mLanguage = Language::English;
}
