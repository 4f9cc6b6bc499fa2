#pragma once
// The one-time gift pack: for a rewarded video, the shop's second rifle, 2666 coins and 10
// brawns, once ("SummaGift"); afterwards its button reads as claimed and does nothing.

#include "core/pref_keys.h"
#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

class SummaGiftPanel : public BasePanel {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> rewardBtn; // its second child is the video mark, gone once claimed
    engine::Ref<engine::Text> rewardText;
    std::string saveGunName{PrefKeys::QuillfenGun.name};
    std::string SaveSkinName{PrefKeys::PellanItemSkin.name};
    std::string SaveWearName{PrefKeys::LumewayItemWear.name};

    void Refresh();
    // Pays grid prize `id` once more and marks it drawn ("New_GirdBox"+id).
    void OnDraw(int id);

    void Init() override;
    void ShowPanel() override; // pop-in; placement "107"

private:
    void RequestGift();
};
