#pragma once
// Local calendar date and wall-clock time, as the player's phone shows them, and the one text
// form the game stores them in: "2026-12-22 21:05:07" (dates alone: "2026-12-22"). The form is
// the same on every device and in every language, so a stored stamp always reads back exactly.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0; // 0..59
    int second = 0; // 0..59

    // Seconds and whole days since 1970-01-01 00:00 on the same wall clock (no time zone).
    std::int64_t totalSeconds() const;
    std::int64_t dayNumber() const;
    static LocalDateTime fromTotalSeconds(std::int64_t seconds);

    LocalDateTime date() const { return {year, month, day, 0, 0, 0}; } // the time cut to midnight
    LocalDateTime plusSeconds(std::int64_t seconds) const {
        return fromTotalSeconds(totalSeconds() + seconds);
    }

    std::string text() const;     // "yyyy-MM-dd HH:mm:ss"
    std::string dateText() const; // "yyyy-MM-dd"
    // Either form; nothing else (no out-of-range field, no trailing text) reads.
    static std::optional<LocalDateTime> parse(std::string_view text);

    auto operator<=>(const LocalDateTime&) const = default;
};

// Whole calendar days from `start`'s date to `end`'s date (the times of day do not count).
int calendarDaysBetween(const LocalDateTime& start, const LocalDateTime& end);

} // namespace engine
