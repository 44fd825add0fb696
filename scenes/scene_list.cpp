/*
 * Ties scene ids to the static functions that build them and hands the pairs to navigation. A
 * fixed table is walked once per call, then the lookup for pictures to decode ahead is installed.
 */
#include "scenes/scene_list.h"

#include "app/shell/navigation.h"
#include "scenes/front/CharacterScene.h"
#include "scenes/front/StartupScene.h"
#include "scenes/gallery/Gallery.h"
#include "scenes/scene_pictures.h"
#include "scenes/showcase/ToolkitShowcase.h"
#include "scenes/studio/Design.h"
#include "scenes/treatment/LingoraPhase5.h"
#include "scenes/treatment/Phase_1.h"
#include "scenes/treatment/Phase_2.h"
#include "scenes/treatment/Phase_3.h"
#include "scenes/treatment/Phase_4.h"

namespace grinwell {

void registerScenes() {
  using navigation::SceneId;
  struct Entry {
    SceneId id;
    gw::Scene* (*build)();
  };
  // The rows hold function pointers, so registering builds no scene. A new scene needs a row here
  // before navigation can learn from this function how to build it.
  static constexpr Entry kScenes[] = {
      {SceneId::kStartupScene, &StartupScene::scene},
      {SceneId::kCharacterScene, &CharacterScene::scene},
      {SceneId::kPhase1, &Phase_1::scene},
      {SceneId::kPhase2, &Phase_2::scene},
      {SceneId::kPhase3, &Phase_3::scene},
      {SceneId::kPhase4, &Phase_4::scene},
      {SceneId::kLingoraPhase5, &LingoraPhase5::scene},
      {SceneId::kDesign, &Design::scene},
      {SceneId::kGallery, &Gallery::scene},
      {SceneId::kToolkitShowcase, &ToolkitShowcase::scene},
  };
  for (const Entry& e : kScenes) navigation::add(e.id, e.build);
  navigation::setPicturesAhead(&picturesAfter);
}

}  // namespace grinwell
