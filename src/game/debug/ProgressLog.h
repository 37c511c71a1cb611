#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a run achieved and when, read off the save store once a second of game time: every
// facility level, illness level and staff level that became owned (with its table price), every
// patient type that unlocked, every main task that was finished, when the hospital scene first
// opened, every tutorial step begun (looked at each frame, as steps can be short), and the wallet
// every 15 s of play. Times are seconds of the device clock since the run began.
// It only watches, so purchases count however they were made; the run report and the balance
// report are built from it.
class ProgressLog {
  public:
    static constexpr double kPollSeconds = 1;
    static constexpr double kSampleSeconds = 15;

    struct Purchase {
        double t = 0;
        std::string kind;  // "facility", "illness" or "staff"
        int group = 0;
        int level = 0;  // facility position, or the illness / staff level reached
        int64_t price = 0;
    };
    struct Event {
        double t = 0;
        // "hospital" (the scene "Game" opened; id 0), "patient_type" (id: its group),
        // "main_task" (id: the task) or "guide" (id: the tutorial step begun, 46 its end)
        std::string kind;
        int id = 0;
    };
    struct Sample {
        double t = 0;
        int64_t silver = 0;
        int64_t prestige = 0;
        int purchases = 0;
    };

    // Call once a frame; does its work once per kPollSeconds of game time. The first look at
    // a save store only takes note of what is owned already.
    void Poll();
    // Takes a last look (the end of the run) whatever the time.
    void Finish();
    // The device clock was moved on this far in all while the game ran (the casual bot's time
    // between visits): times are then game seconds plus it, the time on the device clock.
    void SetAwaySeconds(double seconds) { away_ = seconds; }

    const std::vector<Purchase>& purchases() const { return purchases_; }
    const std::vector<Event>& events() const { return events_; }
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    struct Owned {
        std::map<int, std::vector<int>> facilities;  // group -> lockStatus
        std::map<int, int> illnesses;                // group -> lv
        std::map<int, int> staff;                    // group -> lv
        std::map<int, bool> patientTypes;            // group -> unlocked
        std::map<int, bool> mainTasks;               // id -> finished
    };
    static void Read(Owned& owned);
    void Compare(const Owned& now, double t);
    void Look(double t);
    void WatchGuide(double t);

    bool started_ = false;
    bool hospital_ = false;
    int guideSeen_ = -1;
    double nextPoll_ = 0;
    double nextSample_ = 0;
    double away_ = 0;
    Owned last_;
    Owned now_;  // the look under way; kept so its maps' nodes serve the next one
    std::vector<Purchase> purchases_;
    std::vector<Event> events_;
    std::vector<Sample> samples_;
};
