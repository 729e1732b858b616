// A surface description. Every MeshRenderer holds its own instances, so painting one car never
// repaints another. Colours are given as they look on screen (sRGB, like the paint bytes); the
// renderer lights in linear space. Emissive and pulsing surfaces also glow with `emission`.
#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {

struct Material {
    enum class Kind { Opaque, Transparent, Emissive };
    std::string name;
    Kind kind = Kind::Opaque;
    Color color{1.f, 1.f, 1.f, 1.f};
    Color emission{0.f, 0.f, 0.f, 1.f};
    float metallic = 0.f;
    float smoothness = 0.3f;
    bool pulse = false;  // destination markers glow and pulse
};

}  // namespace platform
