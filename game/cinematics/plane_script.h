// PlaneScript: gives a jeep-mode ground piece the chosen level's landscape and shows that landscape's props.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tusk {

template <class C>
class ComponentTypeBuilder;
class GameObject;

// Once, when first active, by "JeepLevelSelected": levels 0, 3, 6 get the jungle look, 1 and 4 the snow,
// 2 and 5 the desert; any other level leaves the piece as the scene made it. The looks are the surface
// colours of the piece's own model part. Props are only ever shown here, never hidden.
class PlaneScript : public Component {
public:
    static void Describe(ComponentTypeBuilder<PlaneScript>& type);

    std::vector<Color> materials;  // the jungle, snow and desert looks
    bool isTrue = false;   // show the snow props with the snow look
    bool isTrue2 = false;  // the desert props with the desert look
    bool isTrue3 = false;  // the jungle props with the jungle look
    std::vector<Ref<GameObject>> forSnow, forDesert, forJungle;

protected:
    void Start() override;
};

}  // namespace tusk
