// Blast: damage and push fall off linearly with distance.
#include "kit/props/blast.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "kit/props/damage_receiver.h"

namespace tusk {

// Shows the effect, lists the damage receivers and rigid bodies of active objects whose origin
// lies within the radius, then damages or pushes each by its share of the full strength. Listing
// comes first and acting second, since acting can change the scene that is being walked.
void Blast::Detonate(Engine& engine, const Vec3& centre, const GameObject* source) const {
    if (GameObject* shown = effect ? engine.Instantiate(*effect, centre, Quat(1, 0, 0, 0)) : nullptr)
        engine.Destroy(shown, effectSeconds);

    // Gathered first: damage may set off other blasts, which walk the scene themselves.
    struct Caught {
        // Held as a Ref and looked up again before use, because an earlier entry's damage may have
        // removed it.
        Ref<Component> component;
        Vec3 position;
    };
    std::vector<Caught> caught;
    engine.ForEachObject([&](GameObject& object) {
        if (&object == source || !object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
        const Vec3 position = object.GetTransform().Position();
        if (glm::distance(position, centre) > radius) return;
        for (const auto& component : object.Components()) {
            if (dynamic_cast<DamageReceiver*>(component.get()) || dynamic_cast<Rigidbody*>(component.get()))
                caught.push_back({component.get(), position});
        }
    });

    for (const Caught& entry : caught) {
        Component* component = entry.component.Get();
        if (!component) continue;
        const Vec3 away = entry.position - centre;
        const float distance = glm::length(away);
        // With radius 6, an object 1.5 m away gets 0.75: 112.5 of 150 damage and 9 of 12 impulse.
        const float share = 1.0f - distance / radius;
        // At the centre there is no direction to normalise, so the push goes straight up.
        const Vec3 direction = distance > 1e-4f ? away / distance : Vec3(0, 1, 0);
        if (auto* receiver = dynamic_cast<DamageReceiver*>(component)) {
            // An object with both a receiver and a body has two entries, so it is damaged and
            // pushed.
            receiver->TakeDamage({damage * share, entry.position, direction});
        } else if (auto* body = dynamic_cast<Rigidbody*>(component); body && body->UseGravity()) {
            body->AddForce(direction * (force * share), ForceMode::Impulse);
        }
    }
}

}  // namespace tusk
