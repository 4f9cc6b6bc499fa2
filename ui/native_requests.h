#pragma once
// The panels' two questions to the publisher layer: a customised picture and the channel record.
// Answers arrive only while the asking component lives. Where no layer can answer (a build
// without one, or no receiver in the scenes), the answer is the layer's "nothing" on the next
// frame: no picture, the default record; screens that wait for it go on as without a picture.

#include "bridge/client_ide_system.h"

namespace engine {
class Component;
}

// "CustomizeImg" with picture number n; `done` gets null when no picture came.
void RequestCustomizedPicture(engine::Component& owner, int n, ImageCallback done);
// "onChannelInfo".
void RequestChannelInfo(engine::Component& owner, ChannelCallback done);
