#pragma once
// The mission's objective as one line at the top of the screen, in the player's language, with
// how many targets are left when there is a count to show. Whoever judges the mission decides
// when it is drawn.

#include <string>

class ObjectiveLine {
public:
    // Writes the line from the English and Chinese texts; `left` above 0 is added as a count.
    void write(const std::string& english, const std::string& chinese, int left);
    // Draws it centred at the top, between the HUD's two columns; nothing when it is empty.
    void draw() const;

private:
    std::string line_;
};
