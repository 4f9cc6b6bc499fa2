/*
 * Sets the flag first, so the loss is recorded even without a referee.
 */
#include "actors/mission_loss.h"

#include "rifle/gui_script.h"

void reportMissionLoss() {
    GuiScript::failed = true;
    if (GuiScript* referee = GuiScript::Instance) referee->FailFuction();
}
