/*
 * Turns the simulated library's JSON settings into a SimSdkConfig. Load fetches the text from the
 * resources and Parse checks it, member by member. Every member is optional and keeps the struct's
 * default when absent, and members with unknown names are ignored. A problem found in the text is
 * thrown as a runtime_error that names the source, so the caller gets a complete config or none.
 */
#include "game/platform/SimSdkConfig.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/json/JsonDepth.h"

namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& member,
                       const std::string& problem) {
    throw std::runtime_error(source + ": member '" + member + "' " + problem);
}

// Only an absent member takes the fallback. One that is present as null, 0 or "true" is an error.
bool ReadBool(const Json& doc, const char* member, bool fallback, const std::string& source) {
    if (!doc.contains(member))
        return fallback;
    if (!doc[member].is_boolean())
        Fail(source, member, "must be true or false");
    return doc[member].get<bool>();
}

float ReadSeconds(const Json& doc, const char* member, float fallback, const std::string& source) {
    if (!doc.contains(member))
        return fallback;
    // A day at most: a run waits for these, and a larger one would never come.
    constexpr double kMaxSeconds = 86400;
    // The type is tested first, because get<double>() on a text would throw the JSON library's own
    // exception, without source or member. For example 0 and 86400 pass, while -1, 86400.5 and "5"
    // are refused.
    if (!doc[member].is_number() || !(doc[member].get<double>() >= 0) ||
        doc[member].get<double>() > kMaxSeconds)
        Fail(source, member, "must be a number of seconds, 0 to 86400");
    return doc[member].get<float>();
}

}  // namespace

SimSdkConfig SimSdkConfig::Parse(std::string_view text, const std::string& source) {
    Json doc;
    // Works on the raw text and so comes before parsing: text nested too deeply is never built
    // into a document.
    if (const auto at = engine::JsonTooDeepAt(text))
        throw std::runtime_error(source + ": " + engine::JsonTooDeepProblem(*at));
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // also numbers past a double (out_of_range)
        throw std::runtime_error(source + ": malformed JSON: " + e.what());
    }
    // A list or a bare number is valid JSON too, and contains() is false for it, so without this
    // test it would pass as a config made of defaults.
    if (!doc.is_object())
        throw std::runtime_error(source + ": expected a JSON object");

    SimSdkConfig c;
    if (doc.contains("channel")) {
        if (!doc["channel"].is_string())
            Fail(source, "channel", "must be a text");
        c.channel = doc["channel"].get<std::string>();
    }
    // The fallback is the value c already holds, which keeps the defaults in the struct alone.
    c.debugFlag = ReadBool(doc, "debug", c.debugFlag, source);
    c.useSdkFlag = ReadBool(doc, "useSdk", c.useSdkFlag, source);
    c.advertReadySeconds = ReadSeconds(doc, "advertReadySeconds", c.advertReadySeconds, source);
    c.advertSeconds = ReadSeconds(doc, "advertSeconds", c.advertSeconds, source);

    if (doc.contains("switches")) {
        if (!doc["switches"].is_object())
            Fail(source, "switches", "must be an object of key: true/false");
        for (const auto& [key, value] : doc["switches"].items()) {
            // One bad entry refuses the whole config; the message gives its path, such as
            // "switches.jump".
            if (!value.is_boolean())
                Fail(source, "switches." + key, "must be true or false");
            c.switches[key] = value.get<bool>();
        }
    }
    if (doc.contains("remoteConfig")) {
        if (!doc["remoteConfig"].is_object())
            Fail(source, "remoteConfig", "must be an object of key: text");
        for (const auto& [key, value] : doc["remoteConfig"].items()) {
            if (!value.is_string())
                Fail(source, "remoteConfig." + key, "must be a text");
            c.remoteConfig[key] = value.get<std::string>();
        }
    }
    return c;
}

SimSdkConfig SimSdkConfig::Load() {
    // A missing file is an error, not a reason to run on defaults; the message says which folder
    // was searched.
    const auto text = engine::Resources::LoadText(kResource);
    if (!text) {
        throw std::runtime_error(std::string(kResource) + ": not found under " +
                                 engine::Resources::root().string());
    }
    return Parse(*text, kResource);
}
