// ContentLimits: the largest content file the loader reads, checked before anything walks the parsed tree.
//
// Every content file (scenes, templates, data documents, sound recipes, the settings file) goes through
// one check of these limits while it is parsed, so a file nested 100,000 deep, an animator with 200,000
// states or a number like 1e400 is refused with its place named before any recursive builder sees it.
// The shipped content sits far below each limit (deepest 16 levels, longest array 6,561 heights).
#pragma once

#include <cstddef>

namespace tusk::ContentLimits {

inline constexpr size_t kMaxFileBytes = 16u << 20;       // 16 MiB
inline constexpr size_t kMaxDepth = 64;                  // nested objects and arrays
inline constexpr size_t kMaxArrayElements = 100'000;     // one array
inline constexpr size_t kMaxObjectMembers = 10'000;      // one object
inline constexpr size_t kMaxStringBytes = 64u << 10;     // one string or key, 64 KiB
inline constexpr double kMaxNumberMagnitude = 1e15;      // below 2^53: every whole number is exact
inline constexpr size_t kMaxFiles = 20'000;              // files under one content folder
inline constexpr size_t kMaxTemplateNesting = 16;        // a template's copy inside a template's copy ...

}  // namespace tusk::ContentLimits
