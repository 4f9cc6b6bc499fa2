#pragma once
// The nine-box grid: nine closed boxes over the nine grid prizes (box i holds prize i). Two boxes
// open free each time the panel is shown; after that, or once two boxes are open, a box opens
// for a rewarded video. A box once opened stays open ("GirdBox"+i) and is never drawn again.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class Image;
class Picture;
} // namespace engine
class GirdImg;
class GirdItem;

class GirdPanel : public BasePanel {
public:
    engine::Ref<engine::Button> closeBtn, openBtn, freeBtn; // close, video draw, free draw
    std::vector<engine::Ref<GirdItem>> Items;               // the boxes
    std::vector<engine::Ref<GirdImg>> imgs;                 // the prizes
    std::vector<engine::Ref<engine::Image>> sprites;        // prize pictures: 0 coins, 1 brawns
    std::vector<int> dwIds{0, 1, 2, 3, 4, 5, 6, 7, 8};      // boxes not opened yet
    int drawCount = 0;
    int drawLimitCount = 2;

    void DrawBox();   // the free draw
    void AdDrawBox(); // the video draw
    // Pays prize `id`, marks its box opened and announces it.
    void OnDraw(int id);
    static int GetDrawType(int id); // 1 coins (even ids), 2 brawns; outside 0..8: 1
    std::shared_ptr<engine::Picture> GetImg(int type) const;

    void Init() override;
    void ShowPanel() override; // pop-in; placement "108"

private:
    void Draw();
    void ShowVideoDraw();
};
