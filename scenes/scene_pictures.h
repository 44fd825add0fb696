// The pictures each scene shows as it is built and in its first frames (per
// patient where they differ) and the scenes a child goes on to from it, in one
// table. Navigation has the pictures of the scenes that follow decoded while a
// scene runs, so the change to the next one does not wait for them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/navigation.h"

namespace grinwell {

/// The picture files the scene loads for the patient (1-4): asset names, or a full path for a file of the
/// writable folder.
std::vector<std::string> picturesOf(navigation::SceneId scene, uint32_t patient);
/// The scenes the way forward leads to from the scene (none for a scene off the game's way).
std::vector<navigation::SceneId> scenesAfter(navigation::SceneId scene);
/// Whether the child picks the patient in the scene: until then its followers' pictures are known only
/// where every patient shares them.
bool picksPatient(navigation::SceneId scene);
/// The pictures of the scenes after the scene, for the patient of Which_Character (only those every
/// patient shares when the scene picks the patient and none is picked yet), in the order of the table.
std::vector<std::string> picturesAfter(navigation::SceneId scene, bool patientPicked);
/// As picturesAfter, once the cached textures that nothing shows any more and that neither the scene nor
/// those after it use are released: a room's pictures go when it is left, unless a later room needs them.
std::vector<std::string> picturesAheadReleasingTheRest(navigation::SceneId scene, bool patientPicked);

}  // namespace grinwell
