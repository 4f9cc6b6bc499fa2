#pragma once
// Shares a text (the game's title by default) through the platform's share mechanism; where
// there is none (the desktop) a toast shows the text instead.

#include "engine/core/component.h"

#include <string>

class ShareNetwork : public engine::Component {
public:
    std::string link = "Twelve Rooftops"; // the text shared

    void shareText();
};
