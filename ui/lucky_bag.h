#pragma once
// What the tap-to-open gift and the lucky-bag rain share: their gift's pop-in and endless
// swing, the close button that comes only after a wait, the tap's feedback, and the lucky draw
// that a watched video pays (also after the panel has gone). All of it runs on the real clock:
// both panels hold the game clock while they are up.

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

namespace LuckyBag {
// Shows `look` and pops its first child in after 0.1 s, then swings it 20 degrees and back.
engine::Routine PopIn(engine::Ref<engine::SceneObject> look);
// Keeps the button shrunk to nothing for `wait` seconds, then bounces it in over `fadeTime`.
engine::Routine CloseLater(engine::Ref<engine::Button> close, float wait, float fadeTime);
// A tap's vibration and sound.
void TapFeedback();
// Asks for the operation's video ("ADShowVideo" with `tag`); watched, it pays a lucky draw.
void RequestVideo(const char* tag);
// One of the lucky prizes: paid, time runs again, and the prize notice shows it.
void Draw();
} // namespace LuckyBag
