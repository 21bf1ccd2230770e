// FieldCodec<AudioClipName>: a clip field in content is the name of a recipe in content/sounds, or null.
// Include it in the .cpp of a Describe that has clip fields.
#pragma once

#include "engine/audio/audio_clip_name.h"
#include "engine/content/field_codecs.h"

namespace tusk {

template <>
struct FieldCodec<AudioClipName> {
    static std::string Expected();
    static bool Read(const ContentValue& value, AudioClipName& out, LoadContext& ctx);
};

}  // namespace tusk
