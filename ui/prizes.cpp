/*
 * Three numberings read one table, and a number outside its range gives Prize{1, 0}, which pays 0
 * coins. Paying and announcing are separate steps: AnnouncePrize credits nothing itself.
 */
#include "ui/prizes.h"

#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"

namespace {

constexpr Prize Table[Prizes::Count] = {{1, 100}, {2, 1},   {1, 200}, {2, 2},   {1, 300},
                                        {2, 3},   {1, 400}, {2, 4},   {1, 2000}};

} // namespace

namespace Prizes {

Prize Grid(int id) {
    return id >= 0 && id < Count ? Table[id] : Prize{1, 0};
}

// Wheel(1) is Grid(0), 100 coins; Wheel(0) becomes Grid(-1) and so no prize.
Prize Wheel(int id) {
    return Grid(id - 1);
}

Prize LuckyDraw(int n) {
    return n >= 0 && n <= 5 ? Table[n] : Prize{1, 0};
}

} // namespace Prizes

void PayPrize(const Prize& prize) {
    BrawnManager& profile = BrawnManager::Instance();
    if (prize.kind == 2) {
        profile.AddBrawns(prize.amount);
        engine::log().info("奖励{}体力", prize.amount);
    } else {
        profile.AddCoins(prize.amount);
        engine::log().info("奖励{}金币", prize.amount);
    }
}

void AnnouncePrize(const Prize& prize, std::function<void()> taken) {
    // The callback is moved from in the first branch alone, so it is still whole when the fallback
    // runs it.
    if (TipsPanel* tips = UIManager::Instance().ShowPanel<TipsPanel>())
        tips->UpdateContext(prize.kind, prize.amount, std::move(taken));
    else if (taken)
        taken(); // no notice to take it from: the displays still follow
}
