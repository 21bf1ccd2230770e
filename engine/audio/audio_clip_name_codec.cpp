// FieldCodec<AudioClipName>: checks at load that the named sound has a recipe, so a misspelt clip is found early.
#include "engine/audio/audio_clip_name_codec.h"

namespace tusk {

std::string FieldCodec<AudioClipName>::Expected() { return "the name of a sound in content/sounds, or null"; }

bool FieldCodec<AudioClipName>::Read(const ContentValue& value, AudioClipName& out, LoadContext& ctx) {
    if (value.IsNull()) {
        out = {};
        return true;
    }
    if (!value.IsString() || !ctx.FindDocument("sounds", value.AsString())) return FailExpected(ctx, Expected(), value);
    out = AudioClipName(value.AsString());
    return true;
}

}  // namespace tusk
