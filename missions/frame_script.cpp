/*
 * Clears both referee flags before a script's begin, if asked, then steps every frame.
 */
#include "missions/frame_script.h"

#include "rifle/gui_script.h"

FrameScript::~FrameScript() = default;

void FrameScript::onStart() {
    if (atStart_ == AtStart::ClearReferee) GuiScript::failed = GuiScript::completed = false;
    begin();
}

void FrameScript::onFrame() {
    step();
}
