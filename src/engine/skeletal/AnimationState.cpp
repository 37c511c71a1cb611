#include "engine/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// std::floor for x >= 0 (or NaN), without the call: below 2^23 truncating is flooring and the
// whole number converts back exactly; from 2^23 on every float is whole already.
float FloorNonNegative(float x) {
    return x < 8388608.0f ? static_cast<float>(static_cast<int32_t>(x)) : std::floor(x);
}

// Loops (or the one end) `entry` crossed since its track time was `before`.
int CountCompletions(const TrackEntry& entry, float before) {
    const float after = entry.trackTime;
    if (after < 0)
        return 0;
    const float duration = entry.duration();
    if (duration <= 0) {
        // A zero-length animation completes on its first update, or every update if looped.
        return entry.loop || entry.completions == 0 ? 1 : 0;
    }
    if (entry.loop) {
        const float from = std::max(before, 0.0f);
        return static_cast<int>(FloorNonNegative(after / duration) -
                                FloorNonNegative(from / duration));
    }
    return entry.completions == 0 && after >= duration ? 1 : 0;
}
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::RequireTrack(int index) {
    auto at = std::find_if(tracks_.begin(), tracks_.end(),
                           [index](const Track& t) { return t.index >= index; });
    if (at == tracks_.end() || at->index != index) {
        at = tracks_.insert(at, Track{});
        at->index = index;
    }
    return *at;
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const std::string& name,
                                                      bool loop) const {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &data_->RequireAnimation(name);
    entry->track = track;
    entry->loop = loop;
    return entry;
}

float AnimationState::MixFor(const TrackEntry* from, const TrackEntry& to) const {
    if (from == nullptr)
        return 0;
    if (mixes_.empty())
        return defaultMix_;
    const auto it = mixes_.find({from->name(), to.name()});
    return it != mixes_.end() ? it->second : defaultMix_;
}

void AnimationState::Start(Track& track, std::shared_ptr<TrackEntry> entry) {
    ++poseVersion_;
    entry->mixDuration = MixFor(track.current.get(), *entry);
    entry->mixTime = 0;
    if (entry->mixDuration > 0 && track.current) {
        track.current->mixingFrom.reset();  // fade from one pose only, never a chain
        entry->mixingFrom = track.current;
    }
    track.current = std::move(entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    auto entry = MakeEntry(track, name, loop);
    Track& t = RequireTrack(track);
    t.queue.clear();
    Start(t, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name,
                                                         bool loop, float delay) {
    auto entry = MakeEntry(track, name, loop);
    ++poseVersion_;
    Track& t = RequireTrack(track);
    if (!t.current) {
        entry->trackTime = -std::max(delay, 0.0f);
        Start(t, entry);
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    const float duration = last.duration();
    float end = duration;
    if (t.queue.empty()) {
        // Behind the playing entry: the end of the loop in progress, or now if a once
        // animation already holds its last frame.
        const float played = std::max(last.trackTime, 0.0f);
        if (last.loop && duration > 0) {
            end = (std::floor(played / duration) + 1) * duration;
        } else {
            end = std::max(duration, played);
        }
    }
    entry->startAfter = end + std::max(delay, 0.0f);
    t.queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    std::erase_if(tracks_, [track](const Track& t) { return t.index == track; });
    ++poseVersion_;
}

void AnimationState::ClearTracks() {
    tracks_.clear();
    ++poseVersion_;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    const Track* t = FindTrack(track);
    return t == nullptr ? nullptr : t->current;
}

void AnimationState::SetMix(const std::string& from, const std::string& to, float seconds) {
    data_->RequireAnimation(from);
    data_->RequireAnimation(to);
    mixes_[{from, to}] = seconds;
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void AnimationState::RemoveCompleteListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void AnimationState::AdvanceMix(TrackEntry& entry, float delta) {
    entry.mixingFrom->trackTime += delta;
    entry.mixTime += delta;
    if (entry.mixTime >= entry.mixDuration) {
        entry.mixingFrom.reset();
        ++poseVersion_;  // even without time passing: the pose no longer blends
    }
}

// The common frame of a figure: time moves on, nothing fades, nothing is queued. The rest is
// out of line so this stays small enough to inline into Update.
inline void AnimationState::Advance(Track& track, float delta, Completed& completed) {
    TrackEntry& current = *track.current;
    const float before = current.trackTime;
    current.trackTime += delta;
    if (current.mixingFrom)
        AdvanceMix(current, delta);
    const int count = CountCompletions(current, before);
    if (count > 0)
        AddCompletions(track, count, completed);
    if (!track.queue.empty())
        HandOver(track, completed);
}

void AnimationState::AddCompletions(Track& track, int count, Completed& completed) {
    for (int i = 0; i < count; ++i) {
        ++track.current->completions;
        completed.push_back(track.current);
    }
}

// Hands over to the next queued entry once the current one reaches its start; the time past
// the switch carries into it (and on into the ones after it).
void AnimationState::HandOver(Track& track, Completed& completed) {
    const TrackEntry& current = *track.current;
    if (!(current.trackTime >= track.queue.front()->startAfter))
        return;
    const float carry = current.trackTime - track.queue.front()->startAfter;
    auto next = std::move(track.queue.front());
    track.queue.erase(track.queue.begin());
    Start(track, std::move(next));
    Advance(track, carry, completed);
}

void AnimationState::Update(float deltaSeconds) {
    const float delta = std::max(deltaSeconds, 0.0f) * timeScale_;
    if (delta > 0)
        ++poseVersion_;
    Completed completed;  // allocates only in a frame where something completes
    for (Track& track : tracks_) {
        if (track.current)
            Advance(track, delta, completed);
    }
    if (!completed.empty())
        Dispatch(completed);
}

void AnimationState::Dispatch(const Completed& completed) {
    for (const auto& entry : completed) {
        if (entry->onComplete) {
            const auto handler = entry->onComplete;  // the handler may replace itself
            handler(*entry);
        }
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners)
            listener(entry->track, entry->name());
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const Track& track : tracks_) {
        const TrackEntry* entry = track.current.get();
        if (entry == nullptr)
            continue;
        if (entry->trackTime < 0)
            continue;  // still waiting out its delay
        const float time = entry->trackTime;
        if (entry->mixingFrom && entry->mixDuration > 0) {
            const float alpha = std::min(entry->mixTime / entry->mixDuration, 1.0f);
            const TrackEntry& from = *entry->mixingFrom;
            skeleton.Apply(*from.animation, std::max(from.trackTime, 0.0f), from.loop, 1 - alpha);
            skeleton.Apply(*entry->animation, time, entry->loop, alpha);
        } else {
            skeleton.Apply(*entry->animation, time, entry->loop, 1);
        }
    }
    skeleton.UpdateWorldTransforms();
}

}  // namespace engine
