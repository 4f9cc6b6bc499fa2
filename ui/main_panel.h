#pragma once
// The main menu: the coin balance, the brawns with the time since their last regeneration, and
// the way into every other menu panel. While it is up it runs the brawns' regeneration each
// frame; when it first initialises on a new installation it sets the profile up.

#include "core/pref_keys.h"
#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

namespace engine {
class Button;
class Image;
class Picture;
class Text;
} // namespace engine

class MainPanel : public BasePanel {
public:
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> brawns;
    engine::Ref<engine::Text> brawnsTime; // its object shows only below the maximum
    engine::Ref<engine::Button> playOneBtn, privacyBtn, moveBtn, settingBtn, coinsBtn, brawnBtn, signBtn,
        shopBtn, turnBtn, packBtn, girdBtn;
    engine::Ref<engine::Image> bgImg;
    std::int64_t timeSpan = 0; // seconds elapsed since the stamp, as the last step found
    std::vector<engine::Ref<engine::SceneObject>> sceneEntrance; // switched by the channel's entrances
    std::string firstValueName{PrefKeys::FirstTestValue.name};

    void ChangeCoins();
    void ChangeBrawn();
    void GetBrawn(); // the regeneration step

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void OnBack() override; // asks whether to quit the game

protected:
    void onFrame() override;

private:
    void InitProfile();
    void ShowBackground(std::shared_ptr<engine::Picture> picture);
};
