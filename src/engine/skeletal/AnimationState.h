#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonData.h"
#include "engine/skeletal/TrackEntry.h"

namespace engine {

// Plays animations of one skeleton on tracks. Track 0 is the base; a higher track is applied
// after it and overrides what it keys. Completion handlers run at the end of Update, so they
// may set or queue animations.
class AnimationState {
  public:
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays (and its queue) at once. Throws SkeletonError naming the
    // skeleton file and the animation when it does not exist.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track: it starts `delay` seconds after that entry
    // completes (a looped one: at the end of the loop in progress). On an empty track it starts
    // after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay);
    void ClearTrack(int track);
    void ClearTracks();

    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // What the track plays, or null / "" when nothing (asked every frame: no copy, no lookup).
    const AnimationData* CurrentAnimation(int track = 0) const {
        const Track* t = FindTrack(track);
        return t != nullptr && t->current ? t->current->animation : nullptr;
    }
    const std::string& CurrentName(int track = 0) const {
        const AnimationData* animation = CurrentAnimation(track);
        return animation != nullptr ? animation->name : kNoName;
    }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Cross-fade seconds when one animation replaces another (0: cut).
    void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
    void SetMix(const std::string& from, const std::string& to, float seconds);

    // Listeners hear every completion on every track; the id removes them again.
    int AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(int id);

    void Update(float deltaSeconds);
    // Poses the skeleton from its setup pose.
    void Apply(Skeleton& skeleton) const;
    // Rises whenever the pose Apply makes may have changed: time moved, or what the tracks
    // play changed. Drawing keeps the pose of a figure whose time stood still.
    uint64_t poseVersion() const { return poseVersion_; }

    const SkeletonData& data() const { return *data_; }

  private:
    static inline const std::string kNoName;
    struct Track {
        int index = 0;
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;  // a few at most: front first
    };
    using Completed = std::vector<std::shared_ptr<TrackEntry>>;

    // Figures play one or two tracks: a short vector in track order beats a map.
    const Track* FindTrack(int index) const {
        for (const Track& t : tracks_) {
            if (t.index == index)
                return &t;
        }
        return nullptr;
    }
    Track& RequireTrack(int index);

    std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop) const;
    void Start(Track& track, std::shared_ptr<TrackEntry> entry);
    float MixFor(const TrackEntry* from, const TrackEntry& to) const;
    void Advance(Track& track, float delta, Completed& completed);
    void AdvanceMix(TrackEntry& entry, float delta);
    static void AddCompletions(Track& track, int count, Completed& completed);
    void HandOver(Track& track, Completed& completed);
    void Dispatch(const Completed& completed);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;  // sorted by index
    float timeScale_ = 1;
    float defaultMix_ = 0;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<std::pair<int, CompleteListener>> listeners_;
    int nextListenerId_ = 1;
    uint64_t poseVersion_ = 1;
};

}  // namespace engine
