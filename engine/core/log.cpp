/*
 * Routes messages to stderr through spdlog and, when capturing, keeps them in memory for
 * contains() to search. Both public calls meet in write(), where silence stops all printing and
 * quiet stops only plain lines.
 */
#include "engine/core/log.h"

#include "engine/core/engine.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

struct Log::Sink {
    // A private logger, so that two engines in one test process never share a registry entry.
    spdlog::logger logger{"sniper", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    Sink() { logger.set_pattern("%v"); }
};

Log::Log() : sink_(std::make_unique<Sink>()) {}
Log::~Log() = default;

void Log::plain(std::string_view text) {
    write(Level::Plain, text);
}
void Log::error(std::string_view text) {
    write(Level::Error, text);
}

void Log::write(Level level, std::string_view text) {
    // Captured ahead of the silent check, so lines that are never printed can still be found.
    if (capture_) captured_.push_back({level, std::string(text)});
    if (silent_) return;
    if (level == Level::Error)
        sink_->logger.error("error: {}", text);
    else if (!quiet_)
        sink_->logger.info("{}", text);
}

bool Log::contains(std::string_view text) const {
    for (const Line& line : captured_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

Log& log() {
    // Without a current engine, messages go to one shared fallback log, created on first use.
    if (Engine* e = Engine::tryCurrent()) return e->log();
    static Log fallback;
    return fallback;
}

} // namespace engine
