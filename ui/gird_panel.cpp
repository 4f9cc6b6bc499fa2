/*
 * Draws prizes from a grid of boxes, first for free and then for watched videos. Init reads the
 * saved state of each box, takes opened ids out of dwIds and decides which draw button shows. With
 * the panel open, both kinds of draw end in Draw, which picks an id from dwIds, pays and saves it
 * through OnDraw, then uncovers the box and its picture. The store is the lasting record and dwIds
 * the panel's copy, so they must change together.
 */
#include "ui/gird_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/render/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/gird_img.h"
#include "ui/gird_item.h"
#include "ui/prizes.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

#include <algorithm>

namespace {

std::string boxKey(int id) {
    return PrefKeys::numbered(PrefKeys::GirdBox, id);
}

void allReceived() {
    AdShow::AdAlert("恭喜已领取完全部九宫格奖励!",
                    "Congratulations on receiving all the Nine Palaces rewards!");
}

// Pays box `id` and keeps it opened: what a draw does, with or without the panel.
void open(int id) {
    const Prize prize = Prizes::Grid(id);
    PayPrize(prize);
    engine::PrefStore& prefs = engine::Engine::current().prefs();
    // Init reads this flag to keep the box out of later draws; without it the same box could pay
    // again after reopening.
    prefs.setInt(boxKey(id), 1);
    prefs.save();
    AnnouncePrize(prize, RefreshAllDisplays);
}

} // namespace

void GirdPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

int GirdPanel::GetDrawType(int id) {
    if (id < 0 || id >= Prizes::Count) return 1;
    // Even ids give type 1 and odd ids type 2, so box 4 shows coins and box 5 brawns. The payment
    // comes from Prizes::Grid instead, so the two have to agree.
    return id % 2 == 0 ? 1 : 2;
}

std::shared_ptr<engine::Picture> GirdPanel::GetImg(int type) const {
    const std::size_t which = type == 2 ? 1 : 0;
    const engine::Image* sprite = which < sprites.size() ? sprites[which].get() : nullptr;
    return sprite ? sprite->shownPicture() : nullptr;
}

void GirdPanel::Init() {
    engine::PrefStore& prefs = engine().prefs();
    for (const engine::Ref<GirdItem>& ref : Items) {
        GirdItem* item = ref.get();
        if (!item) continue;
        item->state = prefs.getInt(boxKey(item->id));
        item->InitItem();
        if (item->state == 1) std::erase(dwIds, item->id);
    }
    for (const engine::Ref<GirdImg>& ref : imgs) {
        GirdImg* img = ref.get();
        if (!img) continue;
        img->type = GetDrawType(img->id);
        // Set before InitItem, which grows the picture in only when the state is already 1.
        img->state = prefs.getInt(boxKey(img->id));
        img->InitItem(GetImg(img->type));
    }
    OnClickWithSound(openBtn, [this] { AdDrawBox(); });
    OnClickWithSound(freeBtn, [this] { DrawBox(); });
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<GirdPanel>(); });
    if (engine::Button* video = openBtn.get()) video->object().setActive(false);
    // If dwIds starts with nine ids, one opened box leaves 8 and the free button stays; two leave
    // 7 and the video button replaces it.
    if (dwIds.size() <= 7) ShowVideoDraw();
}

void GirdPanel::ShowVideoDraw() {
    if (engine::Button* video = openBtn.get()) video->object().setActive(true);
    if (engine::Button* free = freeBtn.get()) free->object().setActive(false);
}

void GirdPanel::DrawBox() {
    if (dwIds.empty()) {
        allReceived();
        return;
    }
    ++drawCount;
    // With a limit of 2, the first two presses draw, and the second also swaps the buttons; a
    // third would draw nothing.
    if (drawCount <= drawLimitCount) Draw();
    if (drawCount == drawLimitCount) ShowVideoDraw();
}

void GirdPanel::Draw() {
    // The upper bound is exclusive, so the index stays inside the list. dwIds must not be empty,
    // which both callers check first.
    const int id =
        dwIds[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(dwIds.size())))];
    OnDraw(id);
    for (const engine::Ref<GirdItem>& item : Items)
        if (GirdItem* i = item.get(); i && i->id == id) i->UpdateState(1);
    for (const engine::Ref<GirdImg>& img : imgs)
        if (GirdImg* g = img.get(); g && g->id == id) {
            g->state = 1;
            g->ShowImg();
        }
}

void GirdPanel::OnDraw(int id) {
    open(id);
    std::erase(dwIds, id);
}

void GirdPanel::AdDrawBox() {
    // The panel may be closed while the video plays, so the answer looks it up through a Ref.
    engine::Ref<GirdPanel> self = this;
    ClientIdeSystem::Control(ClientIde::Video, "GirdDraw", true, [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("进行抽奖失败!", "Failed to draw lottery!");
            return;
        }
        if (GirdPanel* panel = self.get()) {
            if (panel->dwIds.empty())
                allReceived();
            else
                panel->Draw();
            return;
        }
        // Closed meanwhile: the video still opens a box, drawn from the ones the store has closed.
        engine::PrefStore& prefs = engine::Engine::current().prefs();
        std::vector<int> closed;
        // dwIds went with the panel, so the list is rebuilt from the store; every value except 1
        // counts as closed.
        for (int id = 0; id < Prizes::Count; ++id)
            if (prefs.getInt(boxKey(id)) != 1) closed.push_back(id);
        if (closed.empty()) {
            allReceived();
            return;
        }
        open(closed[static_cast<std::size_t>(
            engine::Engine::current().random().range(0, static_cast<int>(closed.size())))]);
    });
}

REGISTER_COMPONENT(GirdPanel,
                   BASE(BasePanel),
                   FIELD(closeBtn),
                   FIELD(openBtn),
                   FIELD(freeBtn),
                   FIELD(Items),
                   FIELD(imgs),
                   FIELD(sprites),
                   FIELD(drawLimitCount));
