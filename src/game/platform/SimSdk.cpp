/*
 * Plays the library's part on the desktop from a SimSdkConfig. Each call is noted first; then
 * queries are answered from the config, and requests that expect an answer send engine messages to
 * the bridge or boot object. Adverts need two helper objects, a lasting runner and a screen for
 * each video, and both can be made only while an engine is current.
 */
#include "game/platform/SimSdk.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "game/platform/SimAdvertScreen.h"
#include "game/platform/SimSdkRunner.h"

namespace {
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
}  // namespace

SimSdk::SimSdk(SimSdkConfig config, std::filesystem::path dataDir)
    : config_(std::move(config)), analyticsFile_(std::move(dataDir) / kAnalyticsFile) {}

void SimSdk::Note(std::string call) {
    // Logged before the move, which leaves call without its text.
    engine::Log::Info("SimSdk: " + call);
    calls_.push_back(std::move(call));
}

void SimSdk::EnsureRunner() {
    // Without a current engine nothing is made and runner_ stays empty, so the next call that
    // needs the runner tries again.
    if (runner_ || !engine::Engine::HasCurrent())
        return;
    engine::GameObject* object = engine::GameObject::Create("SimSdk");
    engine::DontDestroyOnLoad(object);
    object->AddComponent<SimSdkRunner>()->advertReadySeconds = config_.advertReadySeconds;
    runner_ = object;
}

bool SimSdk::GetSwitchState(const std::string& key) {
    Note("GetSwitchState " + key);
    const auto it = config_.switches.find(key);
    // A key missing from the config counts as off, whereas the game without a library treats every
    // switch as on.
    return it != config_.switches.end() && it->second;
}

std::string SimSdk::GetVexaRemoteConfigString(const std::string& key) {
    Note("GetVexaRemoteConfigString " + key);
    const auto it = config_.remoteConfig.find(key);
    return it != config_.remoteConfig.end() ? it->second : "";
}

std::string SimSdk::GetChannelName() {
    Note("GetChannelName");
    return config_.channel;
}

void SimSdk::CustomEvent(const std::string& eventName) {
    Note("CustomEvent " + eventName);
    // Opened for each event in append mode, so earlier lines stay. Binary mode keeps '\n' a single
    // byte on Windows too. A failed open shows up in the test after the write, and is logged
    // without stopping the game.
    std::ofstream out(analyticsFile_, std::ios::app | std::ios::binary);
    out << engine::Clock::Now().ToIsoText() << '\t' << eventName << '\n';
    if (!out)
        engine::Log::Error("SimSdk: cannot append to " + analyticsFile_.string());
}

void SimSdk::Share() {
    Note("Share");
    engine::Messages::Send(kBridgeObject, "OnShareRewarde", "");
}

void SimSdk::GotoMarket() {
    Note("GotoMarket");
    // KorvuManager::GotoMarket pays nothing itself when a library is present; the reward depends
    // on this message.
    engine::Messages::Send(kBridgeObject, "OnRateRewarde", "");
}

void SimSdk::ExitSDK() {
    Note("ExitSDK");
    engine::Application::Quit();
}

bool SimSdk::HasVideo(const std::string& placement) {
    Note("HasVideo " + placement);
    EnsureRunner();
    // The placement makes no difference. The runner gets the same advertReadySeconds, so both work
    // from one threshold.
    return engine::Time::realtimeSinceStartup() >= config_.advertReadySeconds;
}

void SimSdk::ShowVideo(const std::string& placement, bool rewarded) {
    Note(std::string("ShowVideo ") + placement + (rewarded ? " rewarded" : ""));
    EnsureRunner();
    if (advert_ || !engine::Engine::HasCurrent())
        return;  // one video at a time
    engine::GameObject* object = engine::GameObject::Create("SimAdvert");
    // A scene change during the video would otherwise take the screen away, and the reward message
    // with it.
    engine::DontDestroyOnLoad(object);
    auto* screen = object->AddComponent<SimAdvertScreen>();
    screen->placement = placement;
    screen->rewarded = rewarded;
    screen->seconds = config_.advertSeconds;
    advert_ = object;
}

void SimSdk::ShowInterstitialVideoAd(const std::string& placement) {
    // Only noted: no screen appears and no message follows.
    Note("ShowInterstitialVideoAd " + placement);
}

void SimSdk::RequestStartupFlags() {
    Note("RequestStartupFlags");
    EnsureRunner();
    engine::Messages::Send(kBootObject, "OnDebug", BoolText(config_.debugFlag));
    engine::Messages::Send(kBootObject, "OnUseSdk", BoolText(config_.useSdkFlag));
}
