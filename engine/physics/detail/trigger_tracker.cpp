// TriggerTracker: diffs each step's touching pairs against the last and delivers the calls.
#include "engine/physics/detail/trigger_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace tusk {
namespace {

// Turns the change in touching pairs from one step to the next into enter, stay and exit calls.
// Update merges the new pairs with the old, stores the new list and only then dispatches, while
// Drop ends one collider's pairs at once. Receivers may change the list during a call, so Dispatch
// looks a pair up again before each side is told. The merge and the binary searches both depend on
// the order defined here.
bool Before(const TriggerPair& x, const TriggerPair& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
}

bool BeingDestroyed(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->IsDestroyRequested()) return true;
    return false;
}

}  // namespace

TriggerPair* TriggerTracker::Find(uint64_t first, uint64_t second) {
    const TriggerPair key{first, second};
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, Before);
    return it != pairs.end() && it->first == first && it->second == second ? &*it : nullptr;
}

bool TriggerTracker::Touching(uint64_t first, uint64_t second) const {
    return std::binary_search(pairs.begin(), pairs.end(), TriggerPair{first, second}, Before);
}

void TriggerTracker::Update(std::vector<TriggerPair> touching) {
    std::sort(touching.begin(), touching.end(), Before);
    std::vector<std::pair<Call, TriggerPair>> calls;
    size_t i = 0, j = 0;
    // Walks both sorted lists together. Old (1,2), (1,5) against new (1,5), (3,4) gives exit for
    // (1,2), stay for (1,5) and enter for (3,4).
    while (i < pairs.size() || j < touching.size()) {
        if (j == touching.size() || (i < pairs.size() && Before(pairs[i], touching[j]))) {
            if (pairs[i].entered) calls.emplace_back(Call::Exit, pairs[i]);
            ++i;
        } else if (i == pairs.size() || Before(touching[j], pairs[i])) {
            calls.emplace_back(Call::Enter, touching[j++]);
        } else {
            // The new list replaces the old, so the flag must be carried over or a later exit
            // would be lost.
            touching[j].entered = pairs[i].entered;
            calls.emplace_back(pairs[i].entered ? Call::Stay : Call::Enter, touching[j]);
            ++i;
            ++j;
        }
    }
    // Stored before any call goes out, so a Drop from inside a receiver works on the new list. The
    // calls hold their own copies of the pairs.
    pairs = std::move(touching);
    for (const auto& [call, pair] : calls) Dispatch(call, pair);
}

void TriggerTracker::Drop(uint64_t order) {
    std::vector<TriggerPair> ended;
    std::erase_if(pairs, [&](const TriggerPair& p) {
        const bool involved = p.first == order || p.second == order;
        if (involved && p.entered) ended.push_back(p);
        return involved;
    });
    // Sent after the erase has finished, since a receiver may call Drop again and change the list.
    for (const TriggerPair& pair : ended) Dispatch(Call::Exit, pair);
}

void TriggerTracker::Dispatch(Call call, const TriggerPair& pair) {
    // Ended pairs have already left the list, so an exit cannot be checked against it.
    if (call == Call::Exit) {
        Send(call, *pair.a, *pair.b);
        Send(call, *pair.b, *pair.a);
        return;
    }
    // An earlier call may have ended this pair (a side disabled or deactivated); then it says nothing more.
    TriggerPair* live = Find(pair.first, pair.second);
    if (!live) return;
    // Set before sending: if the receiver drops the pair, its exit still goes out. The pointer is
    // not used after the send, which may move the list's elements.
    live->entered = true;
    Send(call, *pair.a, *pair.b);
    if (!Find(pair.first, pair.second)) return;
    Send(call, *pair.b, *pair.a);
}

void TriggerTracker::Send(Call call, Collider& self, Collider& other) {
    GameObject& object = self.GetGameObject();
    const size_t count = object.Components().size();  // components added by a call wait for the next step
    for (size_t i = 0; i < count; ++i) {
        // Checked before each component, because the previous one's call may have deactivated or
        // destroyed the object.
        if (!object.ActiveInHierarchy() || BeingDestroyed(object)) return;
        Component& component = *object.Components()[i];
        switch (call) {
            case Call::Enter: component.OnTriggerEnter(other); break;
            case Call::Stay: component.OnTriggerStay(other); break;
            case Call::Exit: component.OnTriggerExit(other); break;
        }
    }
}

}  // namespace tusk
