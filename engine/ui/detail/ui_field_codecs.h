// Content codecs for the UI enums; included by the widgets' sources for their Describe.
#pragma once

#include "engine/content/field_codecs.h"
#include "engine/ui/ui_draw_list.h"

namespace tusk {

// Ties content text to the UI enums through one name table per enum, with the conversion inherited
// from EnumCodec. A source must see these specializations before it first uses the codec for
// either enum.
template <>
struct FieldCodec<FillMethod> : EnumCodec<FillMethod> {
    static constexpr EnumName<FillMethod> names[] = {
        {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal}, {"Radial360", FillMethod::Radial360}};
};

template <>
struct FieldCodec<TextAlignment> : EnumCodec<TextAlignment> {
    // Each name gives the vertical place, then the horizontal one. The strings are separate from
    // the enumerators, so renaming an enumerator leaves content names as they are.
    static constexpr EnumName<TextAlignment> names[] = {
        {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight}};
};

}  // namespace tusk
