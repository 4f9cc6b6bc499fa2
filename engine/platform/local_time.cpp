/*
 * Turns dates into counts of days or seconds and back, so that adding time and measuring spans is
 * integer arithmetic, and reads and writes the fixed text forms. The two calendar helpers are
 * inverses, and both start the year in March, which puts the leap day last. The small readers move
 * a shared position past what they accept, so parse can chain them and stop at the first mismatch.
 */
#include "engine/platform/local_time.h"

#include <fmt/format.h>

#include <charconv>

namespace engine {

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (the civil-from-days pair).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe
    // 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates towards zero, so negative values are shifted first to round down and keep
    // doe within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 306 gives 10, which is January, and the year then gets
    // back the one taken off.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int daysInMonth(int y, int m) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : Days[m - 1];
}

// Reads exactly `digits` decimal digits at `at`, advancing it.
bool readNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    if (at + digits > text.size()) return false;
    // Checked here because from_chars would accept a minus sign and would stop quietly at a later
    // non-digit.
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    at += digits;
    return true;
}

bool readChar(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

} // namespace

std::int64_t LocalDateTime::dayNumber() const {
    return daysFromCivil(year, month, day);
}

std::int64_t LocalDateTime::totalSeconds() const {
    return dayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::fromTotalSeconds(std::int64_t seconds) {
    // Rounds down so that rest stays within 0..86399: -1 gives day -1 and rest 86399, which is
    // 1969-12-31 23:59:59.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t rest = seconds - days * 86400;
    LocalDateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::text() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::string LocalDateTime::dateText() const {
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    LocalDateTime t;
    std::size_t at = 0;
    if (!readNumber(text, at, 4, t.year) || !readChar(text, at, '-') || !readNumber(text, at, 2, t.month) ||
        !readChar(text, at, '-') || !readNumber(text, at, 2, t.day))
        return std::nullopt;
    // A text that ends after the date keeps the midnight defaults; if more follows, the full time
    // is required.
    if (at < text.size() && (!readChar(text, at, ' ') || !readNumber(text, at, 2, t.hour) ||
                             !readChar(text, at, ':') || !readNumber(text, at, 2, t.minute) ||
                             !readChar(text, at, ':') || !readNumber(text, at, 2, t.second)))
        return std::nullopt;
    if (at != text.size()) return std::nullopt;
    // The month's range is tested before daysInMonth, which uses it as a table index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23 ||
        t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

int calendarDaysBetween(const LocalDateTime& start, const LocalDateTime& end) {
    return static_cast<int>(end.dayNumber() - start.dayNumber());
}

} // namespace engine
