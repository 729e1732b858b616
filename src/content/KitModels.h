// The parking-lot and city kits, the destination marker, the pointer arrow and the backdrops.
// Every kit piece uses the three kit slots, so a level can merge many pieces into one mesh.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshBuilder.h"

namespace content {

using platform::Model;
using platform::Vec2;
using platform::Vec3;

// Material slots of every kit prop (so props can be merged into one mesh with append()).
inline constexpr std::size_t kKitOpaqueSlot = 0;  // vertex-coloured surfaces
inline constexpr std::size_t kKitLampSlot = 1;    // emissive lamps and lit windows
inline constexpr std::size_t kKitGlassSlot = 2;   // translucent glass
inline constexpr std::size_t kKitSlotCount = 3;

namespace models {

// Geometry made once and shared by every scene afterwards. `key` must name everything that
// shapes the mesh (meshKey adds the sizes); `fill` builds it, with `slots` material slots, the
// first time the key is asked for.
platform::MeshHandle sharedMesh(const std::string& key, std::size_t slots,
                                const std::function<void(platform::MeshBuilder&)>& fill);
std::string meshKey(const char* name, std::initializer_list<float> values);

// Parking-lot kit. Ground pieces have their top at y = 0.
Model asphalt(Vec2 sizeXZ);
// A row of `count` bays along +X, centred on the origin, each bayWidth wide and bayDepth deep
// (open towards -Z): white lines painted just above the ground.
Model parkingBays(int count, float bayWidth = 2.8f, float bayDepth = 5.5f);
Model kerb(float length);  // along X
Model lampPost();          // 5 m pole with an emissive lamp
Model trafficCone();
Model barrier();  // red and white, 2 m along X
Model tree(int variant);
Model lowBuilding(Vec3 size, int variant);
Model lowWall(Vec3 size);  // bricks with a concrete cap, as tall as `size`

// City kit.
Model street(float length, float width);  // along Z, with lane markings
Model pavement(float length, float width);
Model terracedHouses(int count, int variant);  // a row along X, fronts facing -Z
Model clockTower();
Model phoneBox();
Model busStop();

// The destination marker (translucent, glowing and pulsing) and the pointer arrow (points +Z).
Model destinationMarker(Vec3 size);
Model pointerArrow();

// Backdrops: the garage (floor, walls, turntable at the origin) and the main menu's street.
Model garageBackdrop();
Model menuBackdrop();

}  // namespace models
}  // namespace content
