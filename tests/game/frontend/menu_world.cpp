// MenuWorld: frames, scenes and the objects menu tests are made of.
#include "tests/game/frontend/menu_world.h"


#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace tusk::test {

// Sets up an engine around an in-memory store and moves its clock by hand. The store is added
// while the members are initialised, so engine must stay declared before store. A test calls Open,
// whose builder makes objects with the Make functions, and then steps with Frames.
MenuWorld::MenuWorld() : store(engine.AddSystem(ProgressStore::InMemory())) {
    log::SetEchoToStderr(false);
    log::TakeRecent();
}

void MenuWorld::UseAudio() {
    // A folder of its own: parallel test processes may place their worlds at the same address.
    soundsFolder.emplace();
    Result<std::unique_ptr<AudioSystem>> audio = AudioSystem::Create(soundsFolder->Path(), true);
    ASSERT_TRUE(audio) << audio.ErrorMessage();
    engine.AddSystem(std::move(audio.Value()));
}

void MenuWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        ++ticks;
        // Advances to the exact tick time instead of adding 1/60 again and again, so rounding does
        // not pile up: tick 60 lands on 1.0.
        clock.Advance(ticks / 60.0 - clock.NowSeconds());
        engine.Frame();
    }
}

void MenuWorld::Open(const std::string& name, int buildIndex, std::function<void(Scene&)> build) {
    const char* others[] = {"MainMenu", "GamePlay Main", "GamePlay Running", "GamePlay Heli"};
    // The other scenes are numbered from 10 in array order, leaving out the opened one. With
    // "MainMenu" open, "GamePlay Main" is 10, a number the shell tests rely on.
    int index = 10;
    for (const char* other : others)
        if (name != other) engine.RegisterScene(other, index++, [](Scene&) -> Result<void> { return {}; });
    // The builder is captured by value, so the engine can still run it after Open has returned.
    engine.RegisterScene(name, buildIndex, [build](Scene& scene) -> Result<void> {
        build(scene);
        return {};
    });
    const Result<void> opened = engine.OpenScene(name);
    ASSERT_TRUE(opened) << opened.ErrorMessage();
}

GameObject& MenuWorld::Make(Scene& scene, const std::string& name, GameObject* parent, bool active) {
    GameObject& object = *scene.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

Text& MenuWorld::MakeText(Scene& scene, const std::string& name) {
    return *Make(scene, name).AddComponent<Text>();
}

Button& MenuWorld::MakeButton(Scene& scene, const std::string& name, GameObject* parent) {
    return *Make(scene, name, parent).AddComponent<Button>();
}

}  // namespace tusk::test
