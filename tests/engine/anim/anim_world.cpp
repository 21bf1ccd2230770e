// AnimWorld: the deer and its swinging clips.
#include "tests/engine/anim/anim_world.h"

#include <cmath>

namespace tusk {

// Adds the animation system to the fixture's engine and keeps the reference to it, builds the deer
// as a small tree of objects, and makes two-key pitch clips whose effect PitchOf reads back.
AnimWorld::AnimWorld() : animation(engine.AddSystem(std::make_unique<AnimationSystem>())) {}

GameObject* AnimWorld::MakeDeer() {
    GameObject* deer = nullptr;
    Open("Meadow", [&deer](Scene& scene) {
        deer = scene.CreateObject("Deer");
        GameObject* body = scene.CreateObject("Body", deer);
        // Head hangs under Body, so a clip reaches it from the deer as "Body/Head".
        scene.CreateObject("Head", body)->GetTransform().SetLocalPosition(Vec3(0, 0.5f, -0.8f));
        scene.CreateObject("Leg_FL", deer)->GetTransform().SetLocalPosition(Vec3(-0.2f, -0.5f, -0.5f));
    });
    return deer;
}

std::shared_ptr<const AnimationClip> AnimWorld::Swing(std::string name, std::string path, float fromDegrees,
                                                      float toDegrees, float seconds, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = seconds;
    clip->loop = loop;
    TransformCurves curves;
    // Only rotation gets keys. The last one sits at `seconds`, the clip's length, so the swing
    // ends exactly with the clip.
    curves.rotation = KeyTrack({{0, Vec3(fromDegrees, 0, 0)}, {seconds, Vec3(toDegrees, 0, 0)}});
    clip->curves.push_back({std::move(path), std::move(curves)});
    return clip;
}

float AnimWorld::PitchOf(const GameObject& part) { return part.GetTransform().LocalEulerAngles().x; }

}  // namespace tusk
