// KeyTrack: a value in three parts keyed over time, read between its keys by straight-line interpolation.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tusk {

class KeyTrack {
public:
    struct Key {
        float time = 0;
        Vec3 value{0};
    };

    KeyTrack() = default;
    // Keys in order of time.
    explicit KeyTrack(std::vector<Key> keys);

    bool Empty() const { return keys.empty(); }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    // Held at the first key before it and at the last key after it.
    Vec3 Sample(float time) const;

private:
    std::vector<Key> keys;
};

}  // namespace tusk
