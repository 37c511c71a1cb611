#pragma once

#include <map>
#include <string>
#include <string_view>

// What the simulated publisher library answers, read from "Platform/sim"
// (assets/Platform/sim.json).
struct SimSdkConfig {
    static constexpr const char* kResource = "Platform/sim";

    std::string channel = "sim";
    // The activity's answers to the start-up flag request.
    bool debugFlag = false;
    bool useSdkFlag = true;
    // Adverts are ready this many seconds after the run starts; a video lasts advertSeconds.
    float advertReadySeconds = 2;
    float advertSeconds = 5;
    std::map<std::string, bool, std::less<>> switches;             // a key not listed is off
    std::map<std::string, std::string, std::less<>> remoteConfig;  // a key not listed is ""

    // Throws std::runtime_error naming `source` and the member at fault.
    static SimSdkConfig Parse(std::string_view text, const std::string& source);
    // Reads kResource through Resources; throws naming the resource when missing or malformed.
    static SimSdkConfig Load();
};
