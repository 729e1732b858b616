// Mesh builder: closed shapes enclose the volume they should (so no face is inside-out), normals
// are unit length, slots come out as submeshes, and the models keep the slot layout the paint
// component and physics rely on.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "content/CarModels.h"
#include "content/KitModels.h"
#include "platform/core/Lookup.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestSupport.h"

using namespace platform;
using namespace content;

namespace {

// Signed volume by the divergence theorem: positive only when every face winds outwards.
double signedVolume(const Mesh& m, std::uint32_t first = 0, std::uint32_t count = ~0u) {
    double v = 0;
    const std::size_t end =
        std::min<std::size_t>(m.indices.size(), std::size_t(first) + std::min<std::size_t>(count, m.indices.size()));
    for (std::size_t i = first; i + 2 < end; i += 3) {
        const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                         c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

void expectWellFormed(const Mesh& m) {
    for (const Vertex& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-3f) << m.name;
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z))
            << m.name;
    }
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << m.name;
    std::size_t covered = 0;
    for (const Submesh& s : m.submeshes) covered += s.indexCount;
    EXPECT_EQ(covered, m.indices.size()) << m.name;
}

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    double volume;
    Vec3 boundsMin, boundsMax;
    double tolerance;  // relative: polygonal approximations of round shapes
};

}  // namespace

TEST(MeshBuilder, ClosedShapesEncloseTheirVolumeFacingOutwards) {
    const double pi = 3.14159265358979;
    const std::vector<ShapeCase> cases = {
        {"box",
         [](MeshBuilder& b) {
             b.box({1, 2, 3}, {2, 4, 6});
         },
         48.0,
         {0, 0, 0},
         {2, 4, 6},
         1e-6},
        {"rounded box",
         [](MeshBuilder& b) {
             b.roundedBox({0, 0, 0}, {2, 2, 2}, 0.5f, 6);
         },
         // inner unit cube + face slabs + edge quarter-cylinders + corner eighth-spheres
         1.0 + 3.0 + 0.75 * pi + pi / 6.0,
         {-1, -1, -1},
         {1, 1, 1},
         0.01},
        {"cylinder along x",
         [](MeshBuilder& b) {
             b.cylinder({0, 0, 0}, 1.f, 2.f, 0, 64);
         },
         2 * pi,
         {-1, -1, -1},
         {1, 1, 1},
         0.01},
        {"cone",
         [](MeshBuilder& b) {
             b.cone({0, 0, 0}, 1.f, 3.f, 64);
         },
         pi,
         {-1, 0, -1},
         {1, 3, 1},
         0.01},
        {"ellipsoid",
         [](MeshBuilder& b) {
             b.sphere({0, 0, 0}, {1, 2, 1}, 48);
         },
         4.0 / 3.0 * pi * 2,
         {-1, -2, -1},
         {1, 2, 1},
         0.02},
        {"wedge",
         [](MeshBuilder& b) {
             b.wedge({0.5f, 0.5f, 1}, {1, 1, 2});
         },
         1.0,
         {0, 0, 0},
         {1, 1, 2},
         1e-6},
        // An L-shaped (concave) side profile, listed clockwise: 3 square units times width 2.
        {"concave extrusion",
         [](MeshBuilder& b) {
             b.extrude({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 1.f);
         },
         6.0,
         {-1, 0, 0},
         {1, 2, 2},
         1e-6},
        // Sides leaning in: a frustum-like prism 2 high, 4 wide at the bottom, 2 at the top, 1 deep.
        {"leaning extrusion",
         [](MeshBuilder& b) {
             b.extrude({{0, 0}, {1, 0}, {1, 2}, {0, 2}}, 2.f, 1.f);
         },
         6.0,
         {-2, 0, 0},
         {2, 2, 1},
         1e-6},
        {"placed and rotated box",
         [](MeshBuilder& b) {
             b.placement(glm::rotate(glm::translate(Mat4(1.f), {5, 0, 0}), 0.7f, kUp)).box({0, 0, 0}, {1, 1, 1});
         },
         1.0,
         {4.2f, -0.5f, -0.8f},
         {5.8f, 0.5f, 0.8f},
         1e-5},
        {"mirrored append keeps faces outwards",
         [](MeshBuilder& b) {
             MeshBuilder inner("inner");
             inner.box({0, 0, 0}, {1, 2, 3});
             b.placement(glm::scale(Mat4(1.f), {-1, 1, 1})).append(inner.buildMesh());
         },
         6.0,
         {-0.5f, -1, -1.5f},
         {0.5f, 1, 1.5f},
         1e-6},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b(c.name);
        c.add(b);
        const Mesh m = b.buildMesh();
        expectWellFormed(m);
        EXPECT_NEAR(signedVolume(m), c.volume, std::max(c.tolerance * c.volume, 1e-5));
        if (std::string(c.name) != "placed and rotated box") {
            EXPECT_NEAR(m.boundsMin.x, c.boundsMin.x, 1e-4);
            EXPECT_NEAR(m.boundsMin.y, c.boundsMin.y, 1e-4);
            EXPECT_NEAR(m.boundsMin.z, c.boundsMin.z, 1e-4);
            EXPECT_NEAR(m.boundsMax.x, c.boundsMax.x, 1e-4);
            EXPECT_NEAR(m.boundsMax.y, c.boundsMax.y, 1e-4);
            EXPECT_NEAR(m.boundsMax.z, c.boundsMax.z, 1e-4);
        }
    }
}

TEST(MeshBuilder, SlotsBecomeConsecutiveSubmeshesInSlotOrder) {
    MeshBuilder b("slots", 2);
    b.slot(3).box({0, 0, 0}, {1, 1, 1});  // grows to four slots; 1 and 2 stay empty
    b.slot(0).box({5, 0, 0}, {1, 1, 1}).box({7, 0, 0}, {1, 1, 1});
    const Mesh m = b.buildMesh();
    ASSERT_EQ(m.submeshes.size(), 4u);
    EXPECT_EQ(m.submeshes[0].indexCount, 72u);
    EXPECT_EQ(m.submeshes[1].indexCount, 0u);
    EXPECT_EQ(m.submeshes[2].indexCount, 0u);
    EXPECT_EQ(m.submeshes[3].firstIndex, 72u);
    // Slot 0 holds the two boxes at x = 5 and 7, slot 3 the one at the origin.
    EXPECT_NEAR(signedVolume(m, 0, 72), 2.0, 1e-6);
    EXPECT_NEAR(m.vertices[m.indices[m.submeshes[3].firstIndex]].position.x, 0.f, 0.51f);
}

TEST(MeshBuilder, EarClippingCoversConcaveOutlinesExactly) {
    // A comb with three teeth: the triangles must add up to the outline's area and stay inside.
    const std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                    {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const auto tris = triangulatePolygon(comb);
    ASSERT_EQ(tris.size(), (comb.size() - 2) * 3);
    float area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec2 a = comb[tris[i]], b = comb[tris[i + 1]], c = comb[tris[i + 2]];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    EXPECT_NEAR(area, 5.f + 3.f * 2.f, 1e-4f);
}

TEST(CarModels, EveryPlayerCarHasPaintGlassLampsAndFourWheelsAtItsCorners) {
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        const CarModel& car = models::playerCar(i);
        SCOPED_TRACE(car.name);
        expectWellFormed(*car.body);
        expectWellFormed(*car.wheel);
        ASSERT_EQ(car.body->submeshes.size(), kCarSlotCount);
        for (std::size_t s = 0; s < kCarSlotCount; ++s)
            EXPECT_GT(car.body->submeshes[s].indexCount, 0u) << "slot " << s;
        EXPECT_EQ(car.bodyMaterials()[kCarGlassSlot].kind, Material::Kind::Transparent);
        EXPECT_EQ(car.bodyMaterials()[kCarLightsSlot].kind, Material::Kind::Emissive);
        const Submesh& paint = car.body->submeshes[kCarPaintSlot];
        EXPECT_GT(signedVolume(*car.body, paint.firstIndex, paint.indexCount), 1.0);
        // Wheels: left ones on -X, front ones on +Z, hubs at wheel height, inside the body's length.
        EXPECT_LT(car.wheelPositions[0].x, 0.f);
        EXPECT_GT(car.wheelPositions[1].x, 0.f);
        EXPECT_GT(car.wheelPositions[0].z, car.wheelPositions[2].z);
        for (const Vec3& w : car.wheelPositions) {
            EXPECT_FLOAT_EQ(w.y, car.wheelRadius);
            EXPECT_LT(std::abs(w.z), car.body->boundsMax.z);
            // The tyre's outer face must show beside the paintwork around it, not vanish inside it.
            float side = 0.f;
            for (std::uint32_t k = paint.firstIndex; k < paint.firstIndex + paint.indexCount; ++k) {
                const Vec3 p = car.body->vertices[car.body->indices[k]].position;
                if (p.y < 2.f * car.wheelRadius && std::abs(p.z - w.z) < car.wheelRadius)
                    side = std::max(side, std::abs(p.x));
            }
            EXPECT_GT(std::abs(w.x) + car.wheelWidth * 0.5f, side);
        }
        EXPECT_NEAR(car.wheel->boundsMax.y, car.wheelRadius, 1e-3f);
        EXPECT_GT(car.boundsSize.y, 0.5f);
        EXPECT_GE(car.boundsCenter.y - car.boundsSize.y * 0.5f, 0.19f);
    }
}

TEST(CarModels, SilhouettesTellTheFiveCarsApart) {
    auto size = [](int i) { return models::playerCar(i).body->boundsMax - models::playerCar(i).body->boundsMin; };
    // The small rounded car is the shortest, the wedge the lowest, the muscle car and the saloons long.
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        if (i != models::kBettles) {
            EXPECT_LT(size(models::kBettles).z, size(i).z - 0.4f) << i;
        }
        if (i != models::kLambo) {
            EXPECT_LT(size(models::kLambo).y, size(i).y - 0.2f) << i;
        }
    }
    EXPECT_GT(size(models::kMustank).z, 4.6f);
    EXPECT_GT(size(models::kPontiac).z, size(models::kMustank).z);
    // Only the police car carries lamps on its roof.
    for (int i = 0; i < models::kPlayerCarCount; ++i) {
        const Mesh& m = *models::playerCar(i).body;
        const Submesh& lamps = m.submeshes[kCarLightsSlot];
        float top = 0;
        for (std::uint32_t k = lamps.firstIndex; k < lamps.firstIndex + lamps.indexCount; ++k)
            top = std::max(top, m.vertices[m.indices[k]].position.y);
        if (i == models::kPolice) {
            EXPECT_GT(top, 1.4f);
        } else {
            EXPECT_LT(top, 1.0f) << i;
        }
    }
    EXPECT_EQ(&models::playerCar(99), &models::playerCar(4));
    EXPECT_EQ(&models::playerCar(-3), &models::playerCar(0));
}

using CarVisualTest = testing_support::EngineFixture;

TEST_F(CarVisualTest, GivesEachCarItsOwnPaint) {
    loadScene("cars", [](Scene& s) {
        for (int i = 0; i < 2; ++i) {
            Entity& root = s.createEntity("Car" + std::to_string(i));
            models::addCarVisual(root, models::playerCar(models::kMustank));
        }
    });
    Entity* a = findByName("Car0").get();
    Entity* b = findByName("Car1").get();
    ASSERT_TRUE(a && b);
    for (const char* wheel : kWheelNames) EXPECT_NE(a->findChild(wheel), nullptr) << wheel;
    EXPECT_EQ(a->findChild("WheelRR")->transform().localPosition(),
              models::playerCar(models::kMustank).wheelPositions[3]);
    auto* bodyA = a->findChild("Body")->getComponent<MeshRenderer>();
    auto* bodyB = b->findChild("Body")->getComponent<MeshRenderer>();
    bodyA->material(kCarPaintSlot)->color = {0.f, 0.f, 1.f, 1.f};
    EXPECT_EQ(bodyB->material(kCarPaintSlot)->color, models::playerCar(models::kMustank).defaultPaint);
    EXPECT_EQ(bodyA->mesh(), bodyB->mesh());  // geometry is shared
}

TEST(KitModels, EveryPieceUsesTheKitSlotsAndSitsOnTheGround) {
    const std::vector<std::pair<const char*, Model>> pieces = {
        {"asphalt", models::asphalt({40, 30})},
        {"bays", models::parkingBays(6)},
        {"kerb", models::kerb(10)},
        {"lamp post", models::lampPost()},
        {"cone", models::trafficCone()},
        {"barrier", models::barrier()},
        {"tree 0", models::tree(0)},
        {"tree 1", models::tree(1)},
        {"building", models::lowBuilding({12, 6, 8}, 1)},
        {"wall", models::lowWall({14, 0.8f, 0.3f})},
        {"street", models::street(50, 9)},
        {"pavement", models::pavement(50, 4)},
        {"terrace", models::terracedHouses(4, 0)},
        {"clock tower", models::clockTower()},
        {"phone box", models::phoneBox()},
        {"bus stop", models::busStop()},
        {"garage", models::garageBackdrop()},
        {"menu", models::menuBackdrop()},
    };
    for (const auto& [name, model] : pieces) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(model.mesh);
        expectWellFormed(*model.mesh);
        EXPECT_GT(model.mesh->triangleCount(), 0u);
        EXPECT_EQ(model.materials.size(), kKitSlotCount);
        EXPECT_GE(model.mesh->submeshes.size(), 1u);
        EXPECT_LE(model.mesh->submeshes.size(), kKitSlotCount);
        EXPECT_GE(model.mesh->boundsMin.y, -0.21f);
    }
    // The same parameters share geometry; different ones do not.
    EXPECT_EQ(models::kerb(10).mesh, models::kerb(10).mesh);
    EXPECT_NE(models::kerb(10).mesh, models::kerb(12).mesh);
    const auto bays = models::parkingBays(6, 3.f, 5.f).mesh;
    EXPECT_NEAR(bays->boundsMax.x - bays->boundsMin.x, 18.12f, 1e-3f);
}

// A bay's back wall is as tall as the box that stops the car: it once wore a building's roof and
// roof unit, and stood more than twice its height.
TEST(KitModels, AWallLooksAsLargeAsItStands) {
    const Vec3 size{14.f, 0.8f, 0.3f};
    const auto wall = models::lowWall(size).mesh;
    EXPECT_NEAR(wall->boundsMin.y, 0.f, 1e-4f);
    EXPECT_NEAR(wall->boundsMax.y, size.y, 1e-4f);
    EXPECT_NEAR(wall->boundsMax.x - wall->boundsMin.x, size.x, 0.1f);
    EXPECT_NEAR(wall->boundsMax.z - wall->boundsMin.z, size.z, 0.1f);
}

TEST(KitModels, MarkerPulsesThroughTheTranslucentPassAndArrowPointsForward) {
    const Model marker = models::destinationMarker({3, 1, 5});
    ASSERT_EQ(marker.materials.size(), 1u);
    EXPECT_TRUE(marker.materials[0].pulse);
    EXPECT_EQ(marker.materials[0].kind, Material::Kind::Transparent);
    EXPECT_NEAR(marker.mesh->boundsMax.x - marker.mesh->boundsMin.x, 3.f, 1e-4f);
    EXPECT_NEAR(marker.mesh->boundsMax.z - marker.mesh->boundsMin.z, 5.f, 1e-4f);
    const Model arrow = models::pointerArrow();
    EXPECT_GT(arrow.mesh->boundsMax.z, -arrow.mesh->boundsMin.z);  // the head is at +Z
    // Seen along each axis the outline spans twice a slab's thickness both ways: it never
    // shrinks to a flat bar seen edge-on.
    const Vec3 size = arrow.mesh->boundsMax - arrow.mesh->boundsMin;
    EXPECT_GT(size.z, 1.2f) << "longer than wide: it points";
    EXPECT_GT(std::min(size.x, size.y), 0.4f) << "end-on";
    EXPECT_GT(std::min(size.y, size.z), 0.4f) << "from the side";
    EXPECT_GT(std::min(size.x, size.z), 0.4f) << "from above";
    EXPECT_GT(signedVolume(*arrow.mesh), 0.0);
    // Aimed straight away from the camera, the tip stands clear above the tail on screen, so the
    // arrow reads as "ahead" and not as a cross seen end-on.
    auto byZ = [](const Vertex& a, const Vertex& b) { return a.position.z < b.position.z; };
    const auto [tail, tip] = std::minmax_element(arrow.mesh->vertices.begin(), arrow.mesh->vertices.end(), byZ);
    EXPECT_GT(tip->position.y - tail->position.y, 0.3f);
}
