// Test fixtures: a content folder, the test registry and a library; with or without a running engine.
#pragma once

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "tests/engine/content/content_folder.h"
#include "tests/engine/content/test_components.h"

namespace tusk::test {

class ContentTest : public ::testing::Test {
protected:
    ContentTest() {
        RegisterTestComponents(registry);
        Probe::awakeCalls = 0;
    }

    // Loads every file written so far.
    void Load() {
        const Result<void> loaded = library.Load(folder.Path());
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    }

    ContentFolder folder;
    ComponentRegistry registry;
    ContentLibrary library{registry};
};

// Declared after the library, so the engine (and every object bound to content) goes first.
class ContentEngineTest : public ContentTest {
protected:
    // Loads every file written so far and registers its scenes with the engine.
    void LoadAndRegister() {
        Load();
        library.RegisterScenes(engine);
    }

    ManualClock clock;
    Engine engine{clock};
};

}  // namespace tusk::test
