// RegisterAnimComponents: Animator, ClipPlayer, TimelinePlayer.
#include "engine/anim/register_anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/component_registry.h"

namespace tusk {

// Makes the animation components known to the content registry by name, each paired with the
// Describe function that lists the fields it exposes.
void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Add<Animator>("Animator", &Animator::Describe);
    registry.Add<ClipPlayer>("ClipPlayer", &ClipPlayer::Describe);
    registry.Add<TimelinePlayer>("TimelinePlayer", &TimelinePlayer::Describe);
}

}  // namespace tusk
