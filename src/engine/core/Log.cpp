/*
 * Sends lines to the installed sink, or to stderr with a newline added when there is none. The
 * switch filters info lines before Write; errors bypass it and are counted.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool logEnabled = true;
int errors = 0;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
void Write(Log::Level level, std::string_view line) {
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void Log::Info(std::string_view line) {
    if (logEnabled)
        Write(Level::Info, line);
}

void Log::Error(std::string_view line) {
    ++errors;
    Write(Level::Error, line);
}

void Log::SetEnabled(bool enabled) {
    logEnabled = enabled;
}
bool Log::enabled() {
    return logEnabled;
}
void Log::SetSink(Sink sink) {
    // An empty sink brings the stderr output back.
    CurrentSink() = std::move(sink);
}
int Log::errorCount() {
    return errors;
}
void Log::ResetCounts() {
    errors = 0;
}

}  // namespace engine
