// The two objects that live for the whole run: the background music ("AUDIO") and the ad
// manager ("ADS"). Made by the start-up scene, or before a scene started directly.
#pragma once

namespace shared {

// Creates both objects in the active scene (or the scene being built) unless they already
// exist; their own components keep them across loads when they are created.
void createAudioAndAds();

}  // namespace shared
