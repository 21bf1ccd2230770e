// What the fuzzing entry points share: the input as text, and a content file checked as the game checks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every entry point defines this; libFuzzer calls it, and so does the replay driver in the ordinary build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tusk::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Adds the input as <relative> ("scenes/fuzz.json") to a fresh library with every component type of
// the game, and builds it as --check-content does.
void CheckContentFile(const std::string& relative, std::string_view text);

// A folder of this process's own under TMPDIR, empty on every call, for targets that read files.
const std::string& ScratchFolder();

}  // namespace tusk::fuzz
