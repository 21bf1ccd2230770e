// UI icons: signed distance shapes, each filled with its own colours; the item colour tints them.
#include "engine/render/detail/ui_icons.h"

#include <array>

namespace tusk {
namespace {

// The order is the shader's: code = kFirstIconCode + index.
constexpr std::array<std::string_view, 34> kIconNames = {
    "circle", "ring", "coin", "lock", "arrow", "pause", "crosshair", "check", "cross", "play", "star", "heart",
    "home", "restart", "plus", "minus", "sound", "mute",
    "pistol", "revolver", "bolt_rifle", "shotgun", "sniper", "carbine", "lever_rifle", "heavy_rifle",
    "gear", "lens", "thin_ring", "chevron_down", "pointer_right", "pointer_left", "pointer_up", "pointer_down"};

}  // namespace

// Finds the name by a linear search and turns its position into a code. "coin" sits at index 2 and
// gets code 3; Icon in the shader subtracts 1 again and takes its branch 2. The position is the
// only link between the two sides, so a name inserted in the middle shifts every later icon to the
// wrong branch unless the shader's numbers move too. The guns depend on it twice, since indices 18
// to 25 are passed on to Gun as 0 to 7.
int IconCode(std::string_view name) {
    // The array's declared size has to follow the number of names. If it were larger, the
    // remaining entries would be empty views, and an empty name would match the first of them
    // instead of falling through to -1.
    for (size_t i = 0; i < kIconNames.size(); ++i)
        if (kIconNames[i] == name) return kFirstIconCode + static_cast<int>(i);
    // The value lies below kPlainRectCode, so a caller can tell an unknown name from a plain
    // rectangle. UiRenderer::AddImage relies on this: a negative code sends it to look for a model
    // picture of that name before it settles for a rectangle.
    return -1;
}

// Each shape is a signed distance, negative inside. min joins shapes, max(a, -b) cuts b out of a,
// and abs(d) - t leaves an outline of half width t. Paint turns distance into coverage over one
// pixel: on the edge it is 0.5, half a pixel outside it is 0. Later calls cover earlier ones, so
// rims and backs come first. Icon must set g_pixel and clear g_icon before painting, and a code
// without a branch stays transparent. The pointers turn the sample point, not the shape: for
// pointer_up a quarter turn maps (0, 0.44) to (0.44, 0), the right arrow's tip.
const char* const kIconGlsl = R"(
float SdBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float SdCircle(vec2 p, float radius) { return length(p) - radius; }
float SdSegment(vec2 p, vec2 a, vec2 b, float radius) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - radius;
}
// Convex triangle from three corners in any winding (distance exact near the edges).
float SdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    float s = sign((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    float d0 = s * (e0.x * (p.y - a.y) - e0.y * (p.x - a.x)) / length(e0);
    float d1 = s * (e1.x * (p.y - b.y) - e1.y * (p.x - b.x)) / length(e1);
    float d2 = s * (e2.x * (p.y - c.y) - e2.y * (p.x - c.x)) / length(e2);
    return -min(min(d0, d1), d2);
}
float SdStar(vec2 p, float outer, float inner) {
    float sector = 6.2831853 / 5.0;
    float angle = atan(p.x, p.y);
    angle = mod(angle + sector * 0.5, sector) - sector * 0.5;
    vec2 q = length(p) * vec2(abs(sin(angle)), cos(angle));
    vec2 tip = vec2(0.0, outer);
    vec2 valley = inner * vec2(sin(sector * 0.5), cos(sector * 0.5));
    vec2 edge = valley - tip;
    float side = (edge.x * (q.y - tip.y) - edge.y * (q.x - tip.x));
    float d = SdSegment(q, tip, valley, 0.0);
    return side > 0.0 ? d : -d;
}
vec2 Rotate(vec2 p, float radians) {
    float c = cos(radians), s = sin(radians);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}

float g_pixel;
vec4 g_icon;
// Paints a shape over what is there (premultiplied "over").
void Paint(float distance, vec3 color) {
    float coverage = clamp(0.5 - distance / g_pixel, 0.0, 1.0);
    g_icon = vec4(color, 1.0) * coverage + g_icon * (1.0 - coverage);
}

const vec3 kWhite = vec3(1.0);
// Light enough to read on the dark panels the gun icons sit on.
const vec3 kMetal = vec3(0.70, 0.74, 0.80);
const vec3 kDarkMetal = vec3(0.42, 0.46, 0.52);
const vec3 kWood = vec3(0.58, 0.36, 0.19);
const vec3 kGold = vec3(1.0, 0.80, 0.22);
const vec3 kDeepGold = vec3(0.86, 0.58, 0.10);

void Coin(vec2 p) {
    Paint(SdCircle(p, 0.48), kDeepGold);
    Paint(SdCircle(p, 0.40), kGold);
    Paint(abs(SdCircle(p, 0.29)) - 0.025, kDeepGold);
    Paint(SdBox(p, vec2(0.05, 0.15), 0.03), kDeepGold);
    Paint(abs(SdCircle(p - vec2(-0.14, 0.16), 0.07)) - 0.025, vec3(1.0, 0.95, 0.7));
}

void Lock(vec2 p) {
    float shackle = abs(SdCircle(p - vec2(0.0, 0.12), 0.17)) - 0.055;
    shackle = max(shackle, -(p.y - 0.12));
    shackle = min(shackle, SdBox(p - vec2(-0.17, 0.04), vec2(0.055, 0.09), 0.0));
    shackle = min(shackle, SdBox(p - vec2(0.17, 0.04), vec2(0.055, 0.09), 0.0));
    Paint(shackle, vec3(0.78, 0.80, 0.85));
    Paint(SdBox(p - vec2(0.0, -0.17), vec2(0.30, 0.23), 0.06), kGold);
    Paint(min(SdCircle(p - vec2(0.0, -0.13), 0.06), SdBox(p - vec2(0.0, -0.24), vec2(0.025, 0.08), 0.01)), kDeepGold);
}

void Crosshair(vec2 p) {
    float d = SdCircle(p, 0.03);
    d = min(d, SdSegment(p, vec2(0.12, 0.0), vec2(0.42, 0.0), 0.025));
    d = min(d, SdSegment(p, vec2(-0.12, 0.0), vec2(-0.42, 0.0), 0.025));
    d = min(d, SdSegment(p, vec2(0.0, 0.12), vec2(0.0, 0.42), 0.025));
    d = min(d, SdSegment(p, vec2(0.0, -0.12), vec2(0.0, -0.42), 0.025));
    Paint(d - 0.02, vec3(0.0));
    Paint(d, kWhite);
}

// A thin downward V that hangs over a target: the dark rim keeps it readable on sky and on snow.
void ChevronDown(vec2 p) {
    float d = min(SdSegment(p, vec2(-0.34, 0.20), vec2(0.0, -0.16), 0.0),
                  SdSegment(p, vec2(0.0, -0.16), vec2(0.34, 0.20), 0.0));
    Paint(d - 0.11, vec3(0.0));
    Paint(d - 0.06, kWhite);
}

// A notched arrowhead pointing right (+x), rimmed dark like the chevron.
void PointerRight(vec2 p) {
    float head = SdTriangle(p, vec2(0.44, 0.0), vec2(-0.36, 0.38), vec2(-0.36, -0.38));
    head = max(head, -SdTriangle(p, vec2(-0.36, 0.38), vec2(-0.36, -0.38), vec2(-0.10, 0.0)));
    Paint(head - 0.05, vec3(0.0));
    Paint(head, kWhite);
}

void Speaker(vec2 p) {
    float body = SdBox(p - vec2(-0.26, 0.0), vec2(0.09, 0.11), 0.02);
    body = min(body, SdTriangle(p, vec2(-0.24, 0.0), vec2(0.02, 0.28), vec2(0.02, -0.28)));
    Paint(body, kWhite);
}

// A ring with a wedge cut out at the upper right and an arrowhead at the cut's lower end.
void Restart(vec2 p) {
    float ring = abs(SdCircle(p, 0.30)) - 0.07;
    ring = max(ring, -SdTriangle(p, vec2(0.0), 0.6 * vec2(cos(0.1), sin(0.1)), 0.6 * vec2(cos(1.2), sin(1.2))));
    Paint(min(ring, SdTriangle(p, vec2(0.13, 0.07), vec2(0.47, 0.07), vec2(0.30, -0.16))), kWhite);
}

// Eight teeth round a wheel with a hole: the settings button.
void Gear(vec2 p) {
    float sector = 6.2831853 / 8.0;
    float angle = mod(atan(p.x, p.y) + sector * 0.5, sector) - sector * 0.5;
    vec2 q = length(p) * vec2(sin(angle), cos(angle));
    float wheel = min(SdCircle(p, 0.31), SdBox(q - vec2(0.0, 0.38), vec2(0.075, 0.09), 0.02));
    Paint(max(wheel, -SdCircle(p, 0.13)), kWhite);
}

void Gun(int index, vec2 p) {
    if (index == 0) {  // pistol
        Paint(SdBox(Rotate(p - vec2(-0.12, -0.12), -0.25), vec2(0.08, 0.17), 0.03), kWood);
        Paint(abs(SdCircle(p - vec2(0.0, -0.06), 0.07)) - 0.02, kDarkMetal);
        Paint(SdBox(p - vec2(0.04, 0.08), vec2(0.30, 0.075), 0.02), kMetal);
        Paint(SdBox(p - vec2(0.30, 0.17), vec2(0.02, 0.02), 0.0), kDarkMetal);
    } else if (index == 1) {  // revolver
        Paint(SdBox(Rotate(p - vec2(-0.22, -0.12), -0.35), vec2(0.08, 0.17), 0.04), kWood);
        Paint(SdBox(p - vec2(0.18, 0.09), vec2(0.28, 0.04), 0.015), kMetal);
        Paint(SdBox(p - vec2(-0.08, 0.05), vec2(0.12, 0.09), 0.04), kDarkMetal);
        Paint(SdCircle(p - vec2(-0.06, 0.05), 0.05), kMetal);
    } else if (index == 2) {  // bolt-action hunting rifle
        Paint(SdTriangle(p, vec2(-0.50, -0.14), vec2(-0.50, 0.03), vec2(-0.12, 0.03)), kWood);
        Paint(SdBox(p - vec2(-0.12, -0.01), vec2(0.16, 0.045), 0.02), kWood);
        Paint(SdBox(p - vec2(0.22, 0.01), vec2(0.28, 0.02), 0.0), kMetal);
        Paint(SdBox(p - vec2(-0.02, 0.10), vec2(0.13, 0.035), 0.03), kDarkMetal);
    } else if (index == 3) {  // shotgun
        Paint(SdTriangle(p, vec2(-0.50, -0.16), vec2(-0.50, 0.04), vec2(-0.16, 0.03)), kWood);
        Paint(SdBox(p - vec2(0.20, 0.05), vec2(0.30, 0.025), 0.0), kMetal);
        Paint(SdBox(p - vec2(0.20, 0.0), vec2(0.30, 0.025), 0.0), kDarkMetal);
        Paint(SdBox(p - vec2(0.12, -0.04), vec2(0.11, 0.035), 0.02), kWood);
        Paint(SdBox(p - vec2(-0.14, 0.0), vec2(0.08, 0.06), 0.02), kMetal);
    } else if (index == 4) {  // sniper rifle with scope and bipod
        Paint(SdSegment(p, vec2(0.24, -0.01), vec2(0.34, -0.22), 0.015), kDarkMetal);
        Paint(SdSegment(p, vec2(0.24, -0.01), vec2(0.14, -0.22), 0.015), kDarkMetal);
        Paint(SdTriangle(p, vec2(-0.50, -0.15), vec2(-0.50, 0.05), vec2(-0.18, 0.04)), kDarkMetal);
        Paint(SdBox(p - vec2(-0.14, 0.0), vec2(0.14, 0.05), 0.02), kMetal);
        Paint(SdBox(p - vec2(0.24, 0.02), vec2(0.26, 0.018), 0.0), kMetal);
        Paint(SdBox(p - vec2(-0.08, 0.12), vec2(0.17, 0.045), 0.04), kDarkMetal);
        Paint(SdBox(p - vec2(-0.08, 0.12), vec2(0.10, 0.02), 0.02), kMetal);
    } else if (index == 5) {  // carbine with a magazine
        Paint(SdBox(p - vec2(-0.38, 0.0), vec2(0.12, 0.07), 0.02), kDarkMetal);
        Paint(SdBox(Rotate(p - vec2(0.02, -0.14), 0.3), vec2(0.045, 0.12), 0.02), kDarkMetal);
        Paint(SdBox(Rotate(p - vec2(-0.14, -0.12), -0.3), vec2(0.04, 0.09), 0.02), kDarkMetal);
        Paint(SdBox(p - vec2(-0.04, 0.02), vec2(0.24, 0.06), 0.02), kMetal);
        Paint(SdBox(p - vec2(0.30, 0.03), vec2(0.18, 0.022), 0.0), kDarkMetal);
        Paint(SdBox(p - vec2(-0.06, 0.12), vec2(0.10, 0.025), 0.01), kDarkMetal);
    } else if (index == 6) {  // lever-action rifle: the loop under the grip and the tube magazine under the barrel
        Paint(SdTriangle(p, vec2(-0.50, -0.15), vec2(-0.50, 0.04), vec2(-0.16, 0.03)), kWood);
        Paint(abs(SdCircle(p - vec2(-0.10, -0.10), 0.07)) - 0.018, kDarkMetal);
        Paint(SdBox(p - vec2(-0.08, 0.01), vec2(0.10, 0.055), 0.02), kMetal);
        Paint(SdBox(p - vec2(0.26, 0.04), vec2(0.26, 0.02), 0.0), kMetal);
        Paint(SdBox(p - vec2(0.20, -0.01), vec2(0.20, 0.018), 0.0), kDarkMetal);
        Paint(SdBox(p - vec2(0.10, -0.015), vec2(0.09, 0.04), 0.02), kWood);
    } else {  // heavy rifle: a dark stock, a thick barrel ending in a muzzle brake, a long scope in two rings
        Paint(SdTriangle(p, vec2(-0.50, -0.17), vec2(-0.50, 0.05), vec2(-0.14, 0.04)), kDarkMetal);
        Paint(SdBox(Rotate(p - vec2(-0.16, -0.11), -0.3), vec2(0.04, 0.09), 0.02), kDarkMetal);
        Paint(SdBox(p - vec2(-0.06, 0.0), vec2(0.14, 0.06), 0.02), kMetal);
        Paint(SdBox(p - vec2(0.22, 0.01), vec2(0.19, 0.03), 0.0), kMetal);
        Paint(SdBox(p - vec2(0.43, 0.01), vec2(0.05, 0.05), 0.01), kDarkMetal);
        Paint(SdBox(p - vec2(-0.12, 0.08), vec2(0.02, 0.04), 0.0), kDarkMetal);
        Paint(SdBox(p - vec2(0.08, 0.08), vec2(0.02, 0.04), 0.0), kDarkMetal);
        Paint(SdBox(p - vec2(-0.02, 0.14), vec2(0.22, 0.045), 0.04), kDarkMetal);
        Paint(SdBox(p - vec2(-0.02, 0.14), vec2(0.14, 0.018), 0.015), kMetal);
    }
}

vec4 Icon(int code, vec2 p, float pixel) {
    g_pixel = pixel;
    g_icon = vec4(0.0);
    int icon = code - 1;
    if (icon == 0) Paint(SdCircle(p, 0.5), kWhite);
    else if (icon == 1) Paint(abs(SdCircle(p, 0.40)) - 0.10, kWhite);
    else if (icon == 2) Coin(p);
    else if (icon == 3) Lock(p);
    else if (icon == 4) {
        Paint(min(SdBox(p - vec2(-0.12, 0.0), vec2(0.24, 0.09), 0.03),
                  SdTriangle(p, vec2(0.45, 0.0), vec2(0.02, 0.34), vec2(0.02, -0.34))), kWhite);
    } else if (icon == 5) {
        Paint(min(SdBox(p - vec2(-0.15, 0.0), vec2(0.09, 0.34), 0.03),
                  SdBox(p - vec2(0.15, 0.0), vec2(0.09, 0.34), 0.03)), kWhite);
    } else if (icon == 6) Crosshair(p);
    else if (icon == 7) {
        Paint(min(SdSegment(p, vec2(-0.30, 0.02), vec2(-0.08, -0.22), 0.07),
                  SdSegment(p, vec2(-0.08, -0.22), vec2(0.33, 0.26), 0.07)), kWhite);
    } else if (icon == 8) {
        Paint(min(SdSegment(p, vec2(-0.28, -0.28), vec2(0.28, 0.28), 0.07),
                  SdSegment(p, vec2(-0.28, 0.28), vec2(0.28, -0.28), 0.07)), kWhite);
    } else if (icon == 9) Paint(SdTriangle(p, vec2(-0.24, 0.36), vec2(-0.24, -0.36), vec2(0.38, 0.0)), kWhite);
    else if (icon == 10) Paint(SdStar(p, 0.48, 0.21), kWhite);
    else if (icon == 11) {
        float heart = min(SdCircle(p - vec2(-0.15, 0.10), 0.20), SdCircle(p - vec2(0.15, 0.10), 0.20));
        heart = min(heart, SdTriangle(p, vec2(-0.33, 0.03), vec2(0.33, 0.03), vec2(0.0, -0.40)));
        Paint(heart, kWhite);
    } else if (icon == 12) {
        float house = min(SdTriangle(p, vec2(-0.44, 0.04), vec2(0.44, 0.04), vec2(0.0, 0.42)),
                          SdBox(p - vec2(0.0, -0.16), vec2(0.28, 0.22), 0.0));
        house = max(house, -SdBox(p - vec2(0.0, -0.24), vec2(0.08, 0.14), 0.0));
        Paint(house, kWhite);
    } else if (icon == 13) Restart(p);
    else if (icon == 14) Paint(min(SdBox(p, vec2(0.36, 0.08), 0.02), SdBox(p, vec2(0.08, 0.36), 0.02)), kWhite);
    else if (icon == 15) Paint(SdBox(p, vec2(0.36, 0.08), 0.02), kWhite);
    else if (icon == 16) {
        Speaker(p);
        float waves = abs(SdCircle(p, 0.22)) - 0.035;
        waves = min(waves, abs(SdCircle(p, 0.36)) - 0.035);
        waves = max(waves, -(p.x - 0.08 - abs(p.y) * 0.3));
        Paint(waves, kWhite);
    } else if (icon == 17) {
        Speaker(p);
        Paint(min(SdSegment(p, vec2(0.14, -0.14), vec2(0.40, 0.14), 0.045),
                  SdSegment(p, vec2(0.14, 0.14), vec2(0.40, -0.14), 0.045)), kWhite);
    } else if (icon >= 18 && icon <= 25) Gun(icon - 18, p);
    else if (icon == 26) Gear(p);
    // The scope's mask: a square with a round hole, and a margin round the hole for the bars beside it
    // to overlap, so no seam shows where the square's edge falls between pixels.
    else if (icon == 27) Paint(-SdCircle(p, 0.46), kWhite);
    else if (icon == 28) Paint(abs(SdCircle(p, 0.47)) - 0.012, kWhite);  // a sight's circle: the aim shows through
    else if (icon == 29) ChevronDown(p);
    else if (icon == 30) PointerRight(p);
    else if (icon == 31) PointerRight(Rotate(p, 3.14159265));
    else if (icon == 32) PointerRight(Rotate(p, 1.57079633));
    else if (icon == 33) PointerRight(Rotate(p, -1.57079633));
    return g_icon;
}
)";

}  // namespace tusk
