// Runs the routines of all components: starts them, resumes them when their wait has passed, stops them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"

namespace tusk {

class Component;
struct Time;

class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs `routine` up to its first wait at once. The handle is empty if it already ended.
    RoutineHandle Start(Component* owner, Routine routine, const Time& time);
    // Ends the routine; a routine may stop itself. Unknown or ended handles are ignored.
    void Stop(RoutineHandle handle);
    // Ends every routine of `owner` (its object was deactivated or destroyed).
    void StopAllOf(const Component* owner);
    // Ends every routine whose owner is being destroyed: one sweep for a whole scene.
    void StopAllOfDying();

    // Resumes each routine that was waiting when the pass began and whose wait has passed.
    void ResumeDue(const Time& time);

    size_t LiveCount() const;

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine routine;
        RoutineWait wait;
        bool running = false;
        bool stopped = false;
    };

    void Resume(Entry& entry, const Time& time);
    bool IsDue(const Entry& entry, const Time& time) const;
    void End(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries;
    // Live routines per owner, so owners without any are skipped without a scan.
    std::unordered_map<const Component*, int> liveByOwner;
    uint64_t nextId = 1;
    bool hasEnded = false;
};

}  // namespace tusk
