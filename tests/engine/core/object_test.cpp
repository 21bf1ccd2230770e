// Tests for object look-ups (tags, components up the hierarchy), spawning copies of templates, and the running engine.
#include <gmock/gmock.h>

#include "tests/engine/core/crate_template.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/engine/core/expect_near.h"

namespace tusk {
namespace {

using ::testing::UnorderedElementsAre;

// An empty component that the look-ups can tell from Recorder by its type alone.
class Marker : public Component {};

using Objects = EngineFixture;

// The objects cover the different ways to be hidden: a2 is inactive itself, and a3 is active but
// sits under an inactive parent. The object s is kept across scene loads and must still be found.
TEST_F(Objects, TagLookups_SkipInactiveObjects) {
    auto tagged = [this](const char* name, const char* tag, GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->tag = tag;
        return o;
    };
    GameObject* a1 = tagged("a1", "Flesh");
    tagged("a2", "Flesh")->SetActive(false);
    GameObject* hidden = tagged("hidden", "Untagged");
    GameObject* a3 = tagged("a3", "Flesh", hidden);
    hidden->SetActive(false);
    GameObject* p = tagged("p", "Untagged");
    GameObject* a4 = tagged("a4", "Flesh", p);
    GameObject* head = tagged("b", "HeadShot");
    GameObject* s = tagged("s", "Flesh");
    engine.DontDestroyOnLoad(*s);

    // a2 and a3 are left out. The order of the result isn't part of the check.
    EXPECT_THAT(engine.FindGameObjectsWithTag("Flesh"), UnorderedElementsAre(a1, a4, s));
    EXPECT_EQ(engine.CountActiveWithTag("Flesh"), 3);
    // Three objects match, and the look-up may return whichever of them it likes.
    EXPECT_THAT((std::vector<GameObject*>{a1, a4, s}), ::testing::Contains(engine.FindWithTag("Flesh")));
    EXPECT_EQ(engine.FindWithTag("HeadShot"), head);
    EXPECT_EQ(engine.FindWithTag("gun"), nullptr);
    EXPECT_EQ(engine.CountActiveWithTag("gun"), 0);

    // Showing the parent brings back a3, hiding p takes a4 away with it, and a1 is switched off
    // itself. That leaves a3 and s.
    hidden->SetActive(true);
    p->SetActive(false);
    a1->SetActive(false);
    EXPECT_THAT(engine.FindGameObjectsWithTag("Flesh"), UnorderedElementsAre(a3, s));
    head->SetActive(false);
    EXPECT_EQ(engine.FindWithTag("HeadShot"), nullptr);
}

TEST_F(Objects, GetComponentInParent_FindsNearestAncestorThatHasOne) {
    GameObject* root = engine.CreateObject("Root");
    Marker* rootMarker = root->AddComponent<Marker>();
    Recorder* rootRecorder = Record(*root, "Root");
    GameObject* middle = engine.CreateObject("Middle", root);
    Recorder* middleRecorder = Record(*middle, "Middle");
    GameObject* leaf = engine.CreateObject("Leaf", middle);

    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), middleRecorder);
    // The search begins at the object itself, so an object with its own Recorder gets that one and
    // not its parent's.
    EXPECT_EQ(middle->GetComponentInParent<Recorder>(), middleRecorder);
    EXPECT_EQ(root->GetComponentInParent<Recorder>(), rootRecorder);
    // Middle has no Marker, so the search goes on past it to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(engine.CreateObject("Loner")->GetComponentInParent<Marker>(), nullptr);
}

// The child must exist, since the result of FindChild is used without a check.
Vec3 WorldOf(GameObject& object, const char* child) { return object.FindChild(child)->GetTransform().Position(); }

TEST_F(Objects, Instantiate_PlacesAwakeIndependentCopies) {
    CrateTemplate crate(log);
    const Quat pitchedUp = QuatFromEulerDegrees({90, 0, 0});
    GameObject* a = engine.Instantiate(crate, {1, 2, 3}, pitchedUp);
    GameObject* b = engine.Instantiate(crate, {-5, 0, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    // Each copy is awake and enabled before Instantiate returns. The lid has no Recorder and adds
    // nothing to the log.
    EXPECT_EQ(Take(), (CallLog{"Crate.Awake", "Crate.OnEnable", "Crate.Awake", "Crate.OnEnable"}));
    ExpectNear(a->GetTransform().Position(), {1, 2, 3});
    ExpectNear(WorldOf(*a, "Lid"), {1, 2, 4});  // the lid's local up turned to +Z
    // Without rotation the lid is one unit straight above the crate: (-5, 0, 0) plus (0, 1, 0).
    ExpectNear(WorldOf(*b, "Lid"), {-5, 1, 0});
    EXPECT_EQ(engine.CountActiveWithTag("Crate"), 2);

    // Moving one copy must not move the other's lid.
    a->GetTransform().SetPosition({0, 0, 0});
    ExpectNear(WorldOf(*b, "Lid"), {-5, 1, 0});
    engine.Destroy(a);
    Frames(1);
    // The destroyed copy still runs its first frame in full, so Start, Update and LateUpdate
    // appear twice, while OnDisable and OnDestroy appear once.
    EXPECT_EQ(Take(), (CallLog{"Crate.Start", "Crate.Start", "Crate.Update", "Crate.Update",
                               "Crate.LateUpdate", "Crate.LateUpdate", "Crate.OnDisable", "Crate.OnDestroy"}));
    EXPECT_EQ(engine.CountActiveWithTag("Crate"), 1);
    EXPECT_NE(b->GetComponent<Recorder>(), nullptr);
}

TEST_F(Objects, Instantiate_UnderParentKeepsGivenWorldPose) {
    CrateTemplate crate(log);
    GameObject* holder = engine.CreateObject("Holder");
    holder->GetTransform().SetPosition({0, 0, 5});
    holder->GetTransform().SetEulerAngles({0, 90, 0});
    // The pose is in world space even under a parent. If it were taken as local, the holder's turn
    // of 90 degrees and its offset would put the crate at (10, 0, 5) instead of (0, 0, 10).
    GameObject* c = engine.Instantiate(crate, {0, 0, 10}, Quat(1, 0, 0, 0), holder);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Parent(), holder);
    ExpectNear(c->GetTransform().Position(), {0, 0, 10});
    ExpectNear(WorldOf(*c, "Lid"), {0, 1, 10});

    crate.fail = true;
    EXPECT_EQ(engine.Instantiate(crate, {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
    // The holder is the only root: the first crate is its child, and the failed build added
    // nothing.
    EXPECT_EQ(engine.ActiveScene().Roots().size(), 1u);
}

// A plain TEST is used because EngineFixture has an engine of its own, so the checks for null
// could not hold there.
TEST(RunningEngine, IsTheOneAliveAndNoneOtherwise) {
    EXPECT_EQ(Engine::Running(), nullptr);
    {
        ManualClock clock;
        Engine engine{clock};
        // The engine lives only inside this block, and leaving it destroys the engine before the
        // last check.
        EXPECT_EQ(Engine::Running(), &engine);
    }
    EXPECT_EQ(Engine::Running(), nullptr);
}

}  // namespace
}  // namespace tusk
