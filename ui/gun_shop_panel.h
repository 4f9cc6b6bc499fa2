#pragma once
// The gun shop: one rifle at a time with its name, five rating bars and its price or owned mark;
// paging through the rifles, buying the shown one for coins (the coin gift opens instead when
// they are short) and making every owned rifle that is shown the one carried into missions
// ("selectedgun"). Rifle 0 is always owned, so opening the shop chooses it.

#include "core/pref_keys.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/base_panel.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine
class GunsItem;

class GunShopPanel : public BasePanel {
public:
    std::vector<engine::Ref<GunsItem>> gunsItems; // item i has id i
    engine::Ref<engine::Button> buyBtn;           // hidden while the shown rifle is owned
    engine::Ref<engine::Text> GunName;
    engine::Ref<engine::Text> GunPrice; // price, or the owned mark
    engine::Ref<engine::Image> damageBar, accuracyBar, fireRateBar, portablityBar, bulletsBar;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Button> coinsBtn, closeBtn, PrevBtn, NextBtn;
    std::vector<engine::Ref<engine::SceneObject>> pages; // one per rifle
    int pageIndex = 0;
    std::string saveGunName{PrefKeys::QuillfenGun.name};
    int selectGunId = 0;

    void GetGun(int id);
    void BuyGun(int id);
    void PagePrev();
    void PageNext();
    void ChangeCoins();
    // Fills the bar from empty up to `amount` in steps of 0.01 every 0.01 s of game time. A fill
    // still running on the bar stops: left on, it would carry the bar past a lower rating.
    void SetFiller(const engine::Ref<engine::Image>& img, float amount);

    void Init() override;

private:
    GunsItem* item(int id) const;
    engine::Routine Fill(engine::Ref<engine::Image> img, float amount);

    std::vector<std::pair<const engine::Image*, engine::RoutineId>> fills_; // the running fill of each bar
};
