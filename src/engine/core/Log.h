#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log: two levels, lines exactly as given, no prefix. Output goes to stderr
// (stdout stays free for the report) unless a sink is installed.
class Log {
  public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // The debug switch: when off, info lines are dropped; errors always go out.
    static void SetEnabled(bool enabled);
    static bool enabled();
    static void SetSink(Sink sink);
    static int errorCount();
    static void ResetCounts();
};

}  // namespace engine
