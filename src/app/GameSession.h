#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"

// One run of the game from the command line's options: the save, the engine on its first scene,
// the script and bot that play it, the front end that shows it and the report at the end. Kept
// off the stack so a browser, which calls back once per frame, can hold it between frames.
// Failures are said on stderr in one line naming the thing.
class GameSession {
  public:
    // Opens the store in the data folder; PlayerPrefs::Open unless a front end needs another.
    using SaveOpener = std::function<void(const std::filesystem::path& dataDir)>;

    explicit GameSession(AppOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the save and prepares the engine; the exit status when the run ends there: it
    // failed, or it only exported or imported the save.
    std::optional<int> Start(const SaveOpener& openSave);
    // Headless or in a window until the game quits or its time is up; the exit status when the
    // run fails.
    std::optional<int> RunToEnd();
    // The window and the first scene, for a caller that steps frames itself (the browser).
    std::optional<int> OpenWindow();
    // One window frame; false once the run is over (it quit, its time is up, or it failed:
    // then `status` says so).
    bool WindowFrame();
    // The report as JSON text (what --report writes).
    std::string Report() const;
    // Writes the report when asked for and closes the save; the exit status.
    int Finish();

  private:
    struct State;
    void BeforeFrame();
    void PlayScript();
    bool CloseSave();
    int Fail(const std::string& line);

    AppOptions options_;
    std::unique_ptr<State> state_;
    int status_ = 0;
};
