/*
 * Keeps the process-wide backend in a function-local static built on first use, so Current() has
 * an object to dereference even before Install() has run.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
std::shared_ptr<AudioBackend>& Installed() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Installed();
}

void AudioBackend::Install(std::shared_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

}  // namespace engine
