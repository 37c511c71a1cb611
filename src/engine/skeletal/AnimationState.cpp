#include "engine/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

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
    Track& t = tracks_[track];
    t.queue.clear();
    Start(t, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name,
                                                         bool loop, float delay) {
    auto entry = MakeEntry(track, name, loop);
    ++poseVersion_;
    Track& t = tracks_[track];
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
    tracks_.erase(track);
    ++poseVersion_;
}

void AnimationState::ClearTracks() {
    tracks_.clear();
    ++poseVersion_;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    const auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

const std::string& AnimationState::CurrentName(int track) const {
    static const std::string kNone;
    const auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current)
        return kNone;
    return it->second.current->name();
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

int AnimationState::CountCompletions(TrackEntry& entry, float before) {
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
        return static_cast<int>(std::floor(after / duration) - std::floor(from / duration));
    }
    return entry.completions == 0 && after >= duration ? 1 : 0;
}

void AnimationState::Advance(Track& track, float delta, Completed& completed) {
    TrackEntry& current = *track.current;
    const float before = current.trackTime;
    current.trackTime += delta;
    if (current.mixingFrom) {
        current.mixingFrom->trackTime += delta;
        current.mixTime += delta;
        if (current.mixTime >= current.mixDuration) {
            current.mixingFrom.reset();
            ++poseVersion_;  // even without time passing: the pose no longer blends
        }
    }
    const int count = CountCompletions(current, before);
    for (int i = 0; i < count; ++i) {
        ++current.completions;
        completed.push_back(track.current);
    }

    // Hand over to the next queued entry; the time past the switch carries into it (and, by
    // the recursion, into the ones after it).
    if (!track.queue.empty() && current.trackTime >= track.queue.front()->startAfter) {
        const float carry = current.trackTime - track.queue.front()->startAfter;
        auto next = track.queue.front();
        track.queue.pop_front();
        Start(track, next);
        Advance(track, carry, completed);
    }
}

void AnimationState::Update(float deltaSeconds) {
    const float delta = std::max(deltaSeconds, 0.0f) * timeScale_;
    if (delta > 0)
        ++poseVersion_;
    Completed completed;
    for (auto& [index, track] : tracks_) {
        if (track.current)
            Advance(track, delta, completed);
    }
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
    for (const auto& [index, track] : tracks_) {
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
