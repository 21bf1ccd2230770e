// WaypointPathMover: moves its object along a shared WaypointPath at a steady speed, once or round and round.
#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class T>
class ComponentTypeBuilder;
class WaypointPath;

class WaypointPathMover : public Component {
public:
    static void Describe(ComponentTypeBuilder<WaypointPathMover>& type);

    // The points it walks; several movers may share one path.
    Ref<WaypointPath> path;
    // The point it sets off from; movers on one loop are spread along it by their start points.
    int startIndex = 0;
    float speed = 5.0f;  // metres per second of game time
    // From the last point back to the first and on, without end.
    bool loop = false;
    // Turns the object (upright) to look where it goes.
    bool faceDirection = true;
    bool playOnStart = false;
    // Game seconds it stands at each point it reaches before going on (a grazing animal); 0 never stops.
    float pauseAtPoints = 0;
    // Sent when the last point is reached (never while looping).
    Event<> arrived;

    // To the start point, and off along the path.
    void StartFromBeginning();
    // Holds still for `seconds` of game time; 0 means until Resume.
    void Pause(float seconds = 0);
    // Goes on from where it was paused.
    void Resume();
    // Ends the movement where it is; only StartFromBeginning sets off again.
    void Stop();

    bool IsMoving() const { return state == State::Moving; }
    bool IsPaused() const { return state == State::Paused; }

protected:
    void Start() override;
    void Update() override;

private:
    enum class State { Idle, Moving, Paused, Stopped, Arrived };

    size_t PointCount() const;
    Vec3 Point(size_t index) const;
    void Travel(float distance);
    void Place(const Vec3& from, const Vec3& to, float fraction);
    void Finish();

    State state = State::Idle;
    size_t segment = 0;   // moving from point `segment` to the next
    float along = 0;      // metres along that segment
    float pauseLeft = 0;  // game seconds; 0 while paused until resumed
};

}  // namespace tusk
