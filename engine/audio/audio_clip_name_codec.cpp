// FieldCodec<AudioClipName>: checks at load that the named sound has a recipe, so a misspelt clip is found early.
#include "engine/audio/audio_clip_name_codec.h"

namespace tusk {

std::string FieldCodec<AudioClipName>::Expected() { return "the name of a sound in content/sounds, or null"; }

bool FieldCodec<AudioClipName>::Read(const nlohmann::json& value, AudioClipName& out, LoadContext& ctx,
                                     const std::string& pointer) {
    if (value.is_null()) {
        out = {};
        return true;
    }
    if (!value.is_string() || !ctx.FindDocument("sounds", value.get_ref<const std::string&>()))
        return FailExpected(ctx, pointer, Expected(), value);
    out = AudioClipName(value.get<std::string>());
    return true;
}

}  // namespace tusk
