// Terrain renderer fields and ground queries.
#include "engine/render/terrain_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/field_codecs.h"
#include "engine/core/game_object.h"
#include "engine/terrain/height_field.h"
#include "engine/terrain/terrain_ground.h"

namespace tusk {

// "palette": {"grass": "#6aa84f", "snowHeight": 14, ...}; keys left out keep their defaults.
template <>
struct FieldCodec<TerrainPalette> {
    // Reads a terrain palette from content and finds the ground under a world point. The codec
    // fills a TerrainPalette key by key for the field that Describe registers. Field and
    // FieldOrigin choose between a height field set in code and the TerrainGround on the same
    // object, and GroundAt joins their answers with the object's transform. The two must pick the
    // same source, or heights would be sampled from one field and placed by another's origin.
    static std::string Expected() { return "an object of terrain colours and heights"; }
    static bool Read(const ContentValue& value, TerrainPalette& out, LoadContext& ctx) {
        if (!value.IsObject()) return FailExpected(ctx, Expected(), value);
        // An unknown key fails the read, but the known keys are still read below.
        bool ok = CheckKnownKeys(value,
                                 {"sand", "grass", "meadow", "rock", "snow", "sandHeight", "meadowHeight", "snowHeight",
                                  "rockSlope", "variation", "earth", "earthCover"},
                                 ctx);
        // The read stands left of && so that it runs even after an earlier key has failed; `out`
        // may therefore be partly filled when the result is false.
        auto read = [&](std::string_view key, auto& field) { ok = ReadKeyIfPresent(value, key, field, ctx) && ok; };
        read("sand", out.sand);
        read("grass", out.grass);
        read("meadow", out.meadow);
        read("rock", out.rock);
        read("snow", out.snow);
        read("sandHeight", out.sandHeight);
        read("meadowHeight", out.meadowHeight);
        read("snowHeight", out.snowHeight);
        read("rockSlope", out.rockSlope);
        read("variation", out.variation);
        read("earth", out.earth);
        read("earthCover", out.earthCover);
        return ok;
    }
};

void TerrainRenderer::Describe(ComponentTypeBuilder<TerrainRenderer>& type) {
    type.Field("palette", &TerrainRenderer::palette);
}

std::shared_ptr<const HeightField> TerrainRenderer::Field() const {
    if (ownField) return ownField;
    const auto* ground = GetGameObject().GetComponent<TerrainGround>();
    return ground ? ground->GetHeightField() : nullptr;
}

Vec3 TerrainRenderer::FieldOrigin() const {
    if (ownField) return Vec3(0);
    const auto* ground = GetGameObject().GetComponent<TerrainGround>();
    return ground ? ground->FieldOrigin() : Vec3(0);
}

std::optional<TerrainRenderer::GroundPoint> TerrainRenderer::GroundAt(const Vec3& world) const {
    const auto field = Field();
    if (!field) return std::nullopt;
    // Applied right to left: first the field's origin, then the object's transform. With an origin
    // of (-32, 0, -32) and an unrotated, unscaled object at (100, 0, 0), the world point (100, 5,
    // 0) becomes (32, 5, 32) in the field.
    const Mat4 toWorld = GetTransform().LocalToWorld() * glm::translate(Mat4(1), FieldOrigin());
    const Mat4 toLocal = glm::inverse(toWorld);
    // Straight down in the world is not straight down in a tilted terrain; terrains stand upright.
    const Vec3 local = Vec3(toLocal * Vec4(world, 1));
    const Vec2 size = field->Size();
    // The far edges still count as terrain.
    if (local.x < 0 || local.z < 0 || local.x > size.x || local.z > size.y) return std::nullopt;
    const Vec3 surface(local.x, field->SampleHeight(local.x, local.z), local.z);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. toLocal is
    // already the inverse of toWorld, so only the transpose is left; the length can change, hence
    // the normalize below.
    const Vec3 normal = glm::transpose(glm::mat3(toLocal)) * field->SampleNormal(local.x, local.z);
    return GroundPoint{Vec3(toWorld * Vec4(surface, 1)), glm::normalize(normal)};
}

}  // namespace tusk
