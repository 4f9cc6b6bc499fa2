/*
 * Checks how a device language maps to one of the two languages, then follows a manager through
 * real scene loads. The fixture writes a small asset folder with two scenes, each holding a
 * manager and an inactive text and picture; start builds an engine for a device language and loads
 * the first. The tests then compare the elements with the shared mLanguage.
 */
#include "bridge/language_image_component.h"
#include "bridge/language_manager.h"
#include "bridge/language_text_component.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::the;

TEST(LanguageManager, EveryChineseVariantIsChineseAndEveryOtherLanguageEnglish) {
    // The rows cover each kind of separator and upper case; "zu_ZA" shares only its first letter
    // with "zh" and must stay English.
    struct Case {
        const char* device;
        Language chosen;
    } cases[] = {{"zh_CN", Language::Chinese},       {"zh_TW", Language::Chinese},
                 {"zh-Hant-TW", Language::Chinese},  {"zh-Hans", Language::Chinese},
                 {"ZH_tw.UTF-8", Language::Chinese}, {"zh", Language::Chinese},
                 {"de_DE.UTF-8", Language::English}, {"de", Language::English},
                 {"zu_ZA", Language::English},       {"", Language::English}};
    for (const Case& c : cases)
        EXPECT_EQ(LanguageManager::of(c.device), c.chosen) << c.device;
}

// A scene with a manager, an inactive text and picture, and a second scene with another manager.
struct LanguageScenes : ::testing::Test {
    LanguageScenes() {
        assets.write("build.json", R"({"scenes": ["First", "Second"]})");
        assets.write("layers.json", R"({"layers": {}})");
        // The raw string keeps both backslashes, JSON decodes them to a backslash and an n, and
        // the component turns that pair into a line break. The empty EnglishSprite is there to
        // show an image being cleared.
        const char* bilingual = R"(
          {"name": "Caption", "active": false, "components": {
             "Text": {"text": "typed"},
             "LanguageTextComponent": {"ChineseText": "对", "EnglishText": "Yes\\nplease"}}},
          {"name": "Badge", "active": false, "components": {
             "Image": {"picture": "typed"},
             "LanguageImageComponent": {"ChineseSprite": "Flags/Zh", "EnglishSprite": ""}}})";
        assets.write(
            "scenes/First.json",
            std::string(R"({"objects": [{"name": "Manager", "components": {"LanguageManager": {}}},)") +
                bilingual + "]}");
        // The same content under a second manager, so this load tests both the duplicate's removal
        // and the switching of fresh objects.
        assets.write(
            "scenes/Second.json",
            std::string(R"({"objects": [{"name": "Manager", "components": {"LanguageManager": {}}},)") +
                bilingual + "]}");
    }
    std::unique_ptr<engine::Engine> start(const char* device) {
        auto e = testing_support::makeTestEngine({.assetsDir = assets.path(), .language = device});
        EXPECT_TRUE(e->scenes().loadNow("First"));
        return e;
    }
    testing_support::TempFolder assets;
};

TEST_F(LanguageScenes, TheFirstManagerChoosesOnceAndEveryTextAndPictureFollowsEachLoad) {
    // The static may still hold an earlier test's value; starting from English proves that the
    // manager chose Chinese.
    LanguageManager::mLanguage = Language::English;
    auto e = start("zh_TW");
    EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
    EXPECT_TRUE(LanguageManager::isLoad());
    // Inactive ones too: the text corrected, the picture swapped.
    auto texts = e->findComponents<LanguageTextComponent>(true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(the(texts[0]->getComponent<engine::Text>()).text, "对"); // corrected only when enabled
    auto images = e->findComponents<LanguageImageComponent>(true);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(the(images[0]->getComponent<engine::Image>()).picture.path, "Flags/Zh");

    // The second scene's manager removes itself; the language stays and the new scene follows.
    LanguageManager::mLanguage = Language::English; // as if someone had changed it meanwhile
    ASSERT_TRUE(e->scenes().load("Second"));
    // Unlike loadNow, load is followed by frames before the new scene is checked.
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(e->findComponents<LanguageManager>(true).size(), 1u);
    EXPECT_EQ(LanguageManager::mLanguage, Language::English); // not chosen again
    images = e->findComponents<LanguageImageComponent>(true);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(the(images[0]->getComponent<engine::Image>()).picture.path, ""); // English: no picture: cleared
    texts = e->findComponents<LanguageTextComponent>(true);
    // Activating the object enables its component, which writes the text for the current language.
    texts[0]->object().setActive(true);
    EXPECT_EQ(the(texts[0]->getComponent<engine::Text>()).text, "Yes\nplease");
    // Destroying the engine takes the kept manager with it, which empties the static reference
    // behind isLoad.
    e.reset();
    EXPECT_FALSE(LanguageManager::isLoad()); // a new run chooses anew

    auto german = start("de_DE.UTF-8");
    EXPECT_EQ(LanguageManager::mLanguage, Language::English);
    auto texts2 = german->findComponents<LanguageTextComponent>(true);
    texts2[0]->object().setActive(true);
    EXPECT_EQ(the(texts2[0]->getComponent<engine::Text>()).text, "Yes\nplease");
}

} // namespace
