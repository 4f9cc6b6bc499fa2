#pragma once
// The prizes the wheel, the nine boxes, the gift pack and the lucky bags draw from: one table,
// which each draw numbers its own way. Paying goes through the profile and logs the prize; the
// prize notice shows it and, when the player takes it, runs the caller's action.

#include <functional>

struct Prize {
    int kind;   // 1 coins, 2 brawns
    int amount; // coins or brawns
};

namespace Prizes {
inline constexpr int Count = 9;
// The grid's numbering (0..8); an id outside it is no prize (0 coins).
Prize Grid(int id);
// The wheel's (1..8, of which 8 is never drawn): grid id - 1.
Prize Wheel(int id);
// The lucky bags' draw (0..5): the grid's first six.
Prize LuckyDraw(int n);
} // namespace Prizes

// Adds the prize to the profile and logs it ("奖励100金币", "奖励1体力").
void PayPrize(const Prize& prize);
// Shows the prize notice; `taken` runs once when the player takes the prize.
void AnnouncePrize(const Prize& prize, std::function<void()> taken);
