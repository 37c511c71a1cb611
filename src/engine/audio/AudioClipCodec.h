#pragma once

// Lets scene and template files name audio clips by resource path:
//   type.Field("ui_click", &MusicControl::ui_click);
// Include it in the .cpp that registers the component.

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"

namespace engine {

template <>
struct FieldCodec<AudioClip> {
    static void Read(AudioClip& out, const Json& v, const FieldContext& c) {
        out = AudioClip(fieldio::ReadString(v, c));
        if (!out.empty() && !out.file())
            c.Fail("no sound at '" + out.path() + "' (looked for .ogg and .wav)");
    }
};

}  // namespace engine
