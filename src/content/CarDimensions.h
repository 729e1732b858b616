// Where every car's wheels sit and how big they are, by level-file model name. The wheel
// colliders, the drawn wheels and the body's wheel arches are all placed from this one table,
// so the looks cannot drift off the simulated car.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/Math.h"

namespace content {

struct WheelLayout {
    float wheelbase;  // front to rear axle, m
    float track;      // left to right hub, m
    float radius;
    float width;

    // Hub centres in the car's space with the car standing on its wheels (origin on the ground
    // under the car's centre, nose towards +Z): front-left, front-right, rear-left, rear-right.
    constexpr std::array<platform::Vec3, 4> hubs() const {
        const float x = track * 0.5f, z = wheelbase * 0.5f;
        return {platform::Vec3(-x, radius, z), platform::Vec3(x, radius, z), platform::Vec3(-x, radius, -z),
                platform::Vec3(x, radius, -z)};
    }
};

struct CarDimensions {
    std::string_view model;
    WheelLayout wheels;
};

// clang-format off
inline constexpr std::array<CarDimensions, 11> kCarDimensions{{
    // model,      wheelbase, track, radius, width
    {"bettles",   {2.45f, 1.52f, 0.32f, 0.2f}},
    {"mustank",   {2.9f,  1.74f, 0.35f, 0.26f}},
    {"pontiac",   {3.0f,  1.76f, 0.34f, 0.22f}},
    {"police",    {2.8f,  1.7f,  0.34f, 0.22f}},
    {"lambo",     {2.7f,  1.72f, 0.36f, 0.3f}},
    {"hatchback", {2.34f, 1.62f, 0.32f, 0.2f}},
    {"estate",    {2.76f, 1.7f,  0.32f, 0.2f}},
    {"saloon",    {2.7f,  1.7f,  0.32f, 0.2f}},
    {"van",       {2.88f, 1.8f,  0.32f, 0.2f}},
    {"taxi",      {2.7f,  1.7f,  0.32f, 0.2f}},
    {"bus",       {5.8f,  2.3f,  0.5f,  0.32f}},
}};
// clang-format on

// The layout of that model; a hatchback's for a name the table does not know.
constexpr const WheelLayout& wheelLayout(std::string_view model) {
    for (const CarDimensions& c : kCarDimensions)
        if (c.model == model) return c.wheels;
    return kCarDimensions[5].wheels;
}

}  // namespace content
