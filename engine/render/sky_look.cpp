// The sky looks. Warm and saturated on purpose: the world should read at a glance on a small screen.
#include "engine/render/sky_look.h"

#include <array>

namespace tusk {
namespace {

// Holds a constant table of named sky moods and lets callers find one by name, take the default or
// list the names. The table lives as long as the program, so the pointers, references and string
// views handed out stay valid. Entries are filled by position in the order of SkyLook's fields, so
// that order and these values must change together.
const std::array<SkyLook, 6> kLooks = {{
    {"day", {0.30f, 0.58f, 0.93f}, {0.80f, 0.90f, 0.98f}, {0.62f, 0.68f, 0.62f}, {1.0f, 0.98f, 0.90f}, 2.0f, 0.55f,
     {1.05f, 0.97f, 0.86f}, {0.46f, 0.56f, 0.72f}, {0.36f, 0.31f, 0.24f}, 0},
    {"dusk", {0.22f, 0.25f, 0.52f}, {1.00f, 0.62f, 0.40f}, {0.42f, 0.30f, 0.30f}, {1.0f, 0.80f, 0.52f}, 2.6f, 1.0f,
     {1.00f, 0.64f, 0.40f}, {0.42f, 0.37f, 0.56f}, {0.34f, 0.22f, 0.18f}, 0.15f},
    {"night", {0.02f, 0.04f, 0.12f}, {0.10f, 0.16f, 0.30f}, {0.05f, 0.06f, 0.10f}, {0.90f, 0.93f, 1.0f}, 1.5f, 0.25f,
     {0.32f, 0.42f, 0.66f}, {0.11f, 0.15f, 0.28f}, {0.05f, 0.05f, 0.09f}, 1},
    {"snow", {0.60f, 0.69f, 0.80f}, {0.90f, 0.93f, 0.97f}, {0.78f, 0.80f, 0.84f}, {1.0f, 1.0f, 1.0f}, 2.2f, 0.25f,
     {0.82f, 0.87f, 0.96f}, {0.62f, 0.68f, 0.78f}, {0.52f, 0.54f, 0.60f}, 0},
    {"desert", {0.36f, 0.60f, 0.90f}, {0.98f, 0.87f, 0.68f}, {0.80f, 0.66f, 0.48f}, {1.0f, 0.96f, 0.84f}, 2.2f, 0.7f,
     {1.12f, 0.94f, 0.74f}, {0.56f, 0.52f, 0.48f}, {0.52f, 0.38f, 0.24f}, 0},
    {"jungle", {0.28f, 0.56f, 0.78f}, {0.76f, 0.90f, 0.82f}, {0.40f, 0.52f, 0.40f}, {1.0f, 0.97f, 0.86f}, 2.0f, 0.45f,
     {1.00f, 0.95f, 0.80f}, {0.40f, 0.56f, 0.52f}, {0.24f, 0.30f, 0.16f}, 0},
}};

}  // namespace

// Names must match exactly, case included: "dusk" finds the second entry, "Dusk" finds nothing.
const SkyLook* FindSkyLook(std::string_view name) {
    for (const SkyLook& look : kLooks)
        if (look.name == name) return &look;
    return nullptr;
}

// Depends on "day" staying first in the table.
const SkyLook& DefaultSkyLook() { return kLooks[0]; }

std::vector<std::string_view> SkyLookNames() {
    std::vector<std::string_view> names;
    for (const SkyLook& look : kLooks) names.push_back(look.name);
    return names;
}

}  // namespace tusk
