#pragma once
// The debug log: plain lines and error lines, UTF-8 throughout (many of the game's lines are
// Chinese). Lines go to standard error unless quiet, and tests can capture them.

#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Plain, Error };
    struct Line {
        Level level;
        std::string text;
    };

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void plain(std::string_view text);
    void error(std::string_view text);

    template <class... Args>
    void info(fmt::format_string<Args...> f, Args&&... args) {
        plain(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    void fail(fmt::format_string<Args...> f, Args&&... args) {
        error(fmt::format(f, std::forward<Args>(args)...));
    }

    // Quiet drops plain lines from standard error; error lines and capture are unaffected.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // Silent drops error lines from standard error too (fuzzing runs millions of bad inputs).
    void setSilent(bool silent) { silent_ = silent; }
    // While capturing, every line is also kept in memory for tests to read.
    void setCapture(bool capture) { capture_ = capture; }
    const std::vector<Line>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    // True when a captured line contains the text.
    bool contains(std::string_view text) const;

private:
    void write(Level level, std::string_view text);

    struct Sink;
    std::unique_ptr<Sink> sink_;
    bool quiet_ = false;
    bool silent_ = false;
    bool capture_ = false;
    std::vector<Line> captured_;
};

// The live engine's log, or a standard-error log when no engine runs (tools, static setup).
Log& log();

} // namespace engine
