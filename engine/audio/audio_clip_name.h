// AudioClipName: a field naming a clip of the sound library (content/sounds/<name>.json); empty means none.
#pragma once

#include <string>
#include <utility>

namespace tusk {

struct AudioClipName {
    AudioClipName() = default;
    AudioClipName(std::string name) : name(std::move(name)) {}
    AudioClipName(const char* name) : name(name) {}

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const AudioClipName&) const = default;

    std::string name;
};

}  // namespace tusk
