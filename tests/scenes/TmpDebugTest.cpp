/*
 * Loads level 2 into an engine holding just the preference store and physics world, then prints
 * the controller's and markers' state. It moves the player's car to a fixed spot, steps on, and
 * prints where the car ended up and which colliders lie near that spot. Results go to standard
 * output, not into expectations.
 */
#include <gtest/gtest.h>
#include "level/SceneManagerScript.h"
#include "platform/core/Lookup.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "scenes/LevelScene.h"
#include "scenes/PersistentServices.h"
#include "support/TestSupport.h"
TEST(TmpDebug, Marker) {
  platform::Engine engine; engine.addSystem<platform::PreferenceStore>(); engine.addSystem<platform::PhysicsWorld>();
  scenes::registerLevelScenes(engine.scenes());
  engine.loadScene("parking_lot_level02");
  for (int i=0;i<5;i++) engine.frame(1/60.0);
  auto* c = platform::findByName("SceneManager")->getComponent<SceneManagerScript>();
  printf("dest %d player %s active markers:", c->destinationNumber, c->player ? c->player->name().c_str() : "none");
  for (auto& d : c->destinations) printf(" %d(%zu colliders)", d->activeSelf(), d->getComponents<platform::Collider>().size());
  printf("\n");
  c->player->transform().setPosition({7.5f, 0.f, 30.f});
  // Thirty frames of 1/60 s give physics half a second to react to the moved car.
  for (int i=0;i<30;i++) engine.frame(1/60.0);
  auto pp = c->player->transform().position(); printf("car at %.2f %.2f %.2f\n", pp.x, pp.y, pp.z);
  // Centred on the target spot, not on the car's position after those frames.
  for (auto* col : platform::PhysicsWorld::current()->overlapSphere({7.5f, 1.f, 30.f}, 2.f)) printf("near: %s trig %d\n", col->entity().name().c_str(), col->isTrigger);
  printf("dest %d  bodies %zu\n", c->destinationNumber, platform::PhysicsWorld::current()->bodyCount());
}
