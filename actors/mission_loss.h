#pragma once
// The loss as the enemies report it to the mission referee.

// Raises GuiScript::failed and has the referee of this mission, if any, handle it.
void reportMissionLoss();
