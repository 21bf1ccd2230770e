// The menu's EXIT asks first: its confirm panel keeps the player in the game or lets them leave.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenarios/hunt_world.h"

namespace tusk::test {
namespace {

TEST(MenuExit, ExitButton_AsksFirst_StayKeepsTheGame_ExitQuits) {
    HuntWorld world(HuntWorld::FirstRun{"MainMenu"});
    world.Step(0.5);
    GameObject& confirm = world.Named("Exit Confirm Panel");
    const auto click = [&](const char* name) {
        std::string whyNot;
        EXPECT_TRUE(world.ClickNamed(name, &whyNot)) << name << ": " << whyNot;
        world.Step(0.1);
    };
    EXPECT_FALSE(confirm.ActiveInHierarchy());

    click("Quit Button");
    EXPECT_TRUE(confirm.ActiveInHierarchy());
    EXPECT_FALSE(world.GetEngine().QuitRequested()) << "a single press must not end the game";
    click("Exit Stay Button");
    EXPECT_FALSE(confirm.ActiveInHierarchy());
    EXPECT_FALSE(world.GetEngine().QuitRequested());

    click("Quit Button");
    click("Exit Leave Button");
    EXPECT_TRUE(world.GetEngine().QuitRequested());
}

}  // namespace
}  // namespace tusk::test
