#pragma once
// The mission's objective at the top of the screen, in the player's language, with how many
// targets are left when there is a count to show. It keeps to the band between the HUD's two
// columns, broken into as many rows as it needs there. Whoever judges the mission decides when
// it is drawn.

#include <string>
#include <string_view>
#include <vector>

class ObjectiveLine {
public:
    // Writes the line from the English and Chinese texts; `left` above 0 is added as a count.
    void write(const std::string& english, const std::string& chinese, int left);
    // Draws it centred at the top, between the HUD's two columns; nothing when it is empty.
    void draw();

    struct Row {
        std::string text;
        float width; // measured when the rows were made
    };
    // The rows the line was broken into at the last draw, each at most `bandWidth` wide.
    const std::vector<Row>& rows() const { return rows_; }
    // The width the rows keep to on a screen of `width` x `height` pixels, and their text size.
    static float bandWidth(float width, float height);
    static float textSize(float width, float height);

private:
    void wrap(float width, float size);

    std::string line_;
    void addRow(std::string_view text, float size);

    std::vector<Row> rows_;    // line_ broken to fit the band; remade when line_ or the band changes
    float widest_ = 0;         // the widest of rows_
    float wrappedWidth_ = -1;  // the band's width rows_ were made for, -1 when they are stale
    float wrappedSize_ = -1;   // and the text size
    float wrappedLength_ = -1; // and the width of the whole line in one row
};
