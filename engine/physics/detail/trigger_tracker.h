// TriggerTracker: the trigger pairs in contact, and their enter, stay and exit calls (private).
#pragma once

#include <cstdint>
#include <vector>

namespace tusk {

class Collider;

struct TriggerPair {
    uint64_t first = 0, second = 0;  // the colliders' orders, first < second
    Collider* a = nullptr;           // the collider with order `first`
    Collider* b = nullptr;
    bool entered = false;  // its enter call has gone out; only such pairs get an exit
};

class TriggerTracker {
public:
    bool Touching(uint64_t first, uint64_t second) const;
    // The pairs touching after this step: enter for new ones, stay for kept ones, exit for ended ones,
    // delivered in pair order. Calls may disable, deactivate or destroy colliders; each is checked first.
    void Update(std::vector<TriggerPair> touching);
    // The collider with this order left the world: its pairs end now, with their exits delivered.
    void Drop(uint64_t order);

private:
    enum class Call { Enter, Stay, Exit };

    TriggerPair* Find(uint64_t first, uint64_t second);
    void Dispatch(Call call, const TriggerPair& pair);
    // To every component of `self`'s object, while that object is active and not being destroyed.
    static void Send(Call call, Collider& self, Collider& other);

    std::vector<TriggerPair> pairs;  // sorted by (first, second)
};

}  // namespace tusk
