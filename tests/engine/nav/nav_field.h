// NavField: an engine with a navigation system and a scene of flat ground split by a wall with a gap.
#pragma once

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_system.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace tusk {

class NavField : public EngineFixture {
protected:
    // Ground: 40 m × 40 m at y = 0. Wall: along x from -20 to 12 at z = 0 (1 m thick, 2 m high),
    // so the way from one side to the other goes round its end at x > 12.
    static constexpr float kHalfSize = 20;
    static constexpr float kWallEnd = 12;

    NavField();

    // Opens the scene with its surface; its mesh is made in the next frame.
    void OpenFieldScene();
    // Opens it and runs that frame.
    void OpenField();
    NavMeshAgent* AddAgent(const Vec3& position, float stoppingDistance = 0);
    // Runs frames until `done` or `maxFrames`; the number of frames run.
    int RunUntil(const std::function<bool()>& done, int maxFrames);
    static bool InsideWall(const Vec3& p);

    test::TempDir cache;
    NavSystem& nav;
};

}  // namespace tusk
