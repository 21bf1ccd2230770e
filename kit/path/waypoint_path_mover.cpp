// WaypointPathMover: distance along the segments, pauses on game time, and the arrival at the end.
#include "kit/path/waypoint_path_mover.h"

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"

namespace tusk {

void WaypointPathMover::Describe(ComponentTypeBuilder<WaypointPathMover>& type) {
    type.Field("waypoints", &WaypointPathMover::waypoints)
        .Field("waypointObjects", &WaypointPathMover::waypointObjects)
        .Field("speed", &WaypointPathMover::speed)
        .Field("loop", &WaypointPathMover::loop)
        .Field("faceDirection", &WaypointPathMover::faceDirection)
        .Field("playOnStart", &WaypointPathMover::playOnStart)
        .Field("pauseAtPoints", &WaypointPathMover::pauseAtPoints)
        .Field("arrived", &WaypointPathMover::arrived)
        .Method("StartFromBeginning", &WaypointPathMover::StartFromBeginning)
        .Method("Resume", &WaypointPathMover::Resume)
        .Method("Stop", &WaypointPathMover::Stop);
}

size_t WaypointPathMover::PointCount() const {
    return waypointObjects.empty() ? waypoints.size() : waypointObjects.size();
}

Vec3 WaypointPathMover::Point(size_t index) const {
    if (waypointObjects.empty()) return waypoints[index];
    // A point whose object is gone stands where the path would otherwise begin: the mover's own place.
    const GameObject* object = waypointObjects[index].Get();
    return object ? object->GetTransform().Position() : GetTransform().Position();
}

void WaypointPathMover::Start() {
    if (playOnStart) StartFromBeginning();
}

void WaypointPathMover::StartFromBeginning() {
    segment = 0;
    along = 0;
    if (PointCount() == 0) {
        state = State::Idle;
        return;
    }
    state = State::Moving;
    Place(Point(0), PointCount() > 1 ? Point(1) : Point(0), 0);
    if (PointCount() == 1) Finish();
}

void WaypointPathMover::Pause(float seconds) {
    if (state != State::Moving && state != State::Paused) return;
    state = State::Paused;
    pauseLeft = seconds;
}

void WaypointPathMover::Resume() {
    if (state == State::Paused) state = State::Moving;
}

void WaypointPathMover::Stop() {
    if (state != State::Idle) state = State::Stopped;
}

void WaypointPathMover::Update() {
    const float seconds = GetEngine().time.deltaTime;
    if (state == State::Paused && pauseLeft > 0) {
        pauseLeft -= seconds;
        if (pauseLeft <= 0) state = State::Moving;
        return;
    }
    if (state == State::Moving) Travel(speed * seconds);
}

void WaypointPathMover::Travel(float distance) {
    const size_t count = PointCount();
    if (count < 2) return;
    const size_t lastSegment = loop ? count - 1 : count - 2;
    // Each pass finishes a segment; a loop of points all in one place would never use up the distance.
    for (size_t passes = 0; passes <= count; ++passes) {
        const Vec3 from = Point(segment);
        const Vec3 to = Point((segment + 1) % count);
        const float length = glm::distance(from, to);
        if (along + distance < length) {
            along += distance;
            Place(from, to, along / length);
            return;
        }
        distance -= length - along;
        along = 0;
        if (segment == lastSegment && !loop) {
            Place(from, to, 1);
            Finish();
            return;
        }
        segment = segment == lastSegment ? 0 : segment + 1;
        if (pauseAtPoints > 0) {
            // It stands facing the way it came and turns only when it sets off again.
            Place(from, to, 1);
            Pause(pauseAtPoints);
            return;
        }
    }
}

void WaypointPathMover::Place(const Vec3& from, const Vec3& to, float fraction) {
    Transform& transform = GetTransform();
    transform.SetPosition(glm::mix(from, to, fraction));
    const Vec3 heading(to.x - from.x, 0, to.z - from.z);
    if (faceDirection && glm::length(heading) > 1e-4f)
        transform.SetRotation(glm::quatLookAt(glm::normalize(heading), Vec3(0, 1, 0)));
}

void WaypointPathMover::Finish() {
    state = State::Arrived;
    arrived.Invoke();
}

}  // namespace tusk
