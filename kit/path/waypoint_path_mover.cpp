// WaypointPathMover: distance along the segments, pauses on game time, and the arrival at the end.
#include "kit/path/waypoint_path_mover.h"

#include <algorithm>

#include "engine/content/field_codecs.h"
#include "engine/core/engine.h"
#include "kit/path/waypoint_path.h"

namespace tusk {

void WaypointPathMover::Describe(ComponentTypeBuilder<WaypointPathMover>& type) {
    type.Field("path", &WaypointPathMover::path)
        .Field("startIndex", &WaypointPathMover::startIndex)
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
    const WaypointPath* points = path.Get();
    return points ? points->Count() : 0;
}

Vec3 WaypointPathMover::Point(size_t index) const {
    // A point whose object is gone stands where the path would otherwise begin: the mover's own place.
    return path.Get()->Point(index, GetTransform().Position());
}

void WaypointPathMover::Start() {
    if (playOnStart) StartFromBeginning();
}

void WaypointPathMover::StartFromBeginning() {
    const size_t count = PointCount();
    along = 0;
    if (count == 0) {
        state = State::Idle;
        segment = 0;
        return;
    }
    // A start past the end wraps round, as it would on a loop.
    segment = static_cast<size_t>(std::max(startIndex, 0)) % count;
    state = State::Moving;
    Place(Point(segment), Point(segment + 1 < count ? segment + 1 : (loop ? 0 : segment)), 0);
    if (count == 1 || (!loop && segment == count - 1)) Finish();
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
