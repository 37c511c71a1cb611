/*
 * Pushes SDL's background and foreground events and checks that AppLifecycle has written the save
 * and paused the sound by the time the push returns. The fixture puts a deliberately slow SQLite
 * store behind the global PlayerPrefs and a null audio backend behind the global AudioBackend, so
 * the tests can read both effects directly. An AppLifecycle has to exist before the event is sent,
 * since it is what reacts to it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../support/ChildProcess.h"
#include "../support/SavedValue.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "frontend/sdl/AppLifecycle.h"

namespace fs = std::filesystem;

namespace {

// A save on disk whose flushes take a while, the sound playing, SDL's events running.
class AppLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine::SqlitePrefsStore::Options options;
        // The delay makes a flush handed to another thread show up: it would still be sleeping
        // when Send returns, and the flush count would not have moved yet.
        options.beforeFlush = [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); };
        auto store = std::make_unique<engine::SqlitePrefsStore>(
            folder_.path() / engine::PlayerPrefs::kFileName, options);
        // PlayerPrefs takes ownership on the next line, so the raw pointer is taken first; it may
        // be used until the preferences are closed.
        store_ = store.get();
        engine::PlayerPrefs::Use(std::move(store));
        engine::AudioBackend::Install(audio_);
    }
    void TearDown() override {
        engine::AudioBackend::Install(nullptr);
        engine::PlayerPrefs::Close();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Send(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);  // runs the event filter before it returns
    }

    childprocess::TempDir folder_{"acorn-lifecycle"};
    engine::SqlitePrefsStore* store_ = nullptr;
    std::shared_ptr<engine::NullAudioBackend> audio_ = std::make_shared<engine::NullAudioBackend>();
};

TEST_F(AppLifecycleTest, GoingToTheBackgroundMakesTheSaveDurableAndPausesTheSound) {
    for (const Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
        SCOPED_TRACE(type == SDL_APP_WILLENTERBACKGROUND ? "will" : "did");
        frontend::AppLifecycle lifecycle;
        // The event number makes the text differ between the two rounds, so the second cannot pass
        // on what the first left on disk.
        const std::string value = "acorns " + std::to_string(type);
        engine::PlayerPrefs::SetString("Silver", value);
        const uint64_t flushes = store_->FlushCount();
        Send(type);
        EXPECT_GT(store_->FlushCount(), flushes) << "the flush ran before the event returned";
        EXPECT_EQ(ReadSavedText(store_->File(), "Silver").value_or(""), value);
        EXPECT_TRUE(audio_->paused());
        Send(SDL_APP_DIDENTERFOREGROUND);
        EXPECT_FALSE(audio_->paused());
        EXPECT_EQ(lifecycle.TakeError(), "");
    }
}

TEST_F(AppLifecycleTest, WithTheSaveClosedTheSoundStillPauses) {
    frontend::AppLifecycle lifecycle;
    // The store goes with this close, so store_ must not be touched in the rest of this test.
    engine::PlayerPrefs::Close();
    Send(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(audio_->paused());
    EXPECT_EQ(lifecycle.TakeError(), "");
    engine::PlayerPrefs::UseMemory();  // for TearDown's close
}

}  // namespace
