// KeyTrack: sampling by binary search over the keys.
#include "engine/anim/key_track.h"

#include <algorithm>
#include <cassert>

namespace tusk {

// Samples a keyed value by finding the keys on either side of a time and mixing them. The search
// relies on keys in time order.
KeyTrack::KeyTrack(std::vector<Key> keys) : keys(std::move(keys)) {
    assert(std::is_sorted(this->keys.begin(), this->keys.end(),
                          [](const Key& a, const Key& b) { return a.time < b.time; }));
}

Vec3 KeyTrack::Sample(float time) const {
    if (keys.empty()) return Vec3(0);
    // Finds the first key strictly later than `time`, so where two keys share a time the second
    // one applies from that moment on.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    const float t = span > 0 ? (time - before.time) / span : 1.0f;
    return glm::mix(before.value, after->value, t);
}

}  // namespace tusk
