// The table of pictures per scene kept true: every scene, for every patient,
// built in-process on the asset pack loads only pictures the table lists; and
// the pictures decoded ahead are the ones the next scene takes without
// decoding them again.
#include "scenes/scene_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/navigation.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "scenes/scene_list.h"
#include "scenes/shared/names.h"
#include "scenes/studio/studio_layout.h"
#include "scenes/treatment/frame_state.h"
#include "support/asset_pack.h"
#include "support/render_fixture.h"
#include "support/treatment_test_scene.h"

namespace {

using navigation::SceneId;

// Long enough for every picture a scene's opening moves bring in.
constexpr int kFirstFrames = 90;

/// Full paths, as the cache resolves names.
std::set<std::string> resolved(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (const std::string& name : names) out.insert(gw::FileUtils::fullPathForFilename(name));
  return out;
}

/// The scenes on the pack, headless, as the host runs them.
template <class Base>
class OnThePack : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (gwtest::packDir().empty()) GW_MISSING_PACK("GRINWELL_ASSETS is not set");
    gw::FileUtils::setAssetDirectory(gwtest::packDir());
    gw::setLogQuiet(true);
    grinwell::registerScenes();
  }
  void TearDown() override {
    Which_Character = 1;
    music = 1;
    gw::setLogQuiet(false);
    Base::TearDown();
  }
  gw::TextureCache& cache() { return gw::Director::get().textureCache(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) gw::Director::get().step(gwtest::kFrame);
  }
};

using ScenePicturesTest = OnThePack<gwtest::NullRenderTest>;

TEST_F(ScenePicturesTest, EveryPictureAScenesOpeningLoadsIsInTheTable) {
  struct Variant {
    const char* what;
    int music;
    bool saved_picture;  // the brushing room has left its picture for the studio
  };
  const Variant variants[] = {{"sound on, no saved picture", 1, false},
                              {"sound off, a saved picture", 0, true}};
  const std::vector<std::string> scenes = navigation::names();
  ASSERT_GE(scenes.size(), 8u);
  for (const Variant& v : variants) {
    std::filesystem::remove(gw::FileUtils::writablePath() + names::kSavedPicture);
    if (v.saved_picture)
      std::filesystem::copy_file(gw::FileUtils::fullPathForFilename(studio::kDefaultPicture),
                                 gw::FileUtils::writablePath() + names::kSavedPicture);
    for (const std::string& scene : scenes)
      for (uint32_t patient = 1; patient <= 4; ++patient) {
        SCOPED_TRACE(std::string(v.what) + ", " + scene + ", patient " + std::to_string(patient));
        gw::Director::get().reset();
        music = v.music;
        Which_Character = patient;
        gw::Scene* built = navigation::build(*navigation::find(scene));
        ASSERT_NE(built, nullptr);
        gw::Director::get().runWithScene(built);
        steps(kFirstFrames);
        const std::set<std::string> listed =
            resolved(grinwell::picturesOf(*navigation::find(scene), patient));
        std::string missing;
        for (const std::string& name : cache().textureNames())
          if (gw::FileUtils::isFileExist(gw::FileUtils::fullPathForFilename(name)) &&
              !listed.count(gw::FileUtils::fullPathForFilename(name)))
            missing += " " + name;
        EXPECT_EQ(missing, "") << "pictures the scene loads that scene_pictures.cpp does not list";
        EXPECT_GT(cache().textureCount(), 3u);  // the scene did load its pictures
      }
  }
}

// On a device, with workers: what the way forward needs is decoded before the child gets there.
class PicturesAheadTest : public OnThePack<gwtest::GlRenderTest> {
 protected:
  void SetUp() override {
    OnThePack::SetUp();
    if (IsSkipped()) return;
    setView(768, 1024, 768, 1024);
  }
  /// Builds the scene as navigation does, shows it for a moment and lets the workers finish.
  void show(SceneId id) {
    gw::Scene* scene = navigation::build(id);
    ASSERT_NE(scene, nullptr);
    if (!gw::Director::get().runningScene())
      gw::Director::get().runWithScene(scene);
    else
      gw::Director::get().replaceScene(scene);
    steps(30);
    cache().finishAllLoading();
    cache().waitForPrefetches();
  }
  /// Decodes the next scene's build and first frames took (nothing more is decoded ahead).
  size_t decodesToShow(SceneId id) {
    navigation::setPicturesAhead({});
    size_t before = cache().decodeCount();
    show(id);
    return cache().decodeCount() - before;
  }
};

// The brushing room empties the texture cache to take its picture: what it had decoded ahead stays, so the
// tongue room decodes only what both rooms show (and the cache lost).
TEST_F(PicturesAheadTest, TheTongueRoomFindsItsPicturesAfterTheBrushingRoomEmptiedTheCache) {
  show(SceneId::kPhase4);
  EXPECT_GT(cache().prefetchCount(), 20u);
  auto* hooks = dynamic_cast<treatment::PhaseHooks*>(gw::Director::get().runningScene()->children().front());
  ASSERT_NE(hooks, nullptr);
  hooks->beforeNextScene();
  EXPECT_EQ(cache().textureCount(), 0u);
  const std::vector<std::string> brushing = grinwell::picturesOf(SceneId::kPhase4, Which_Character);
  size_t shared = 0;
  for (const std::string& name : grinwell::picturesOf(SceneId::kLingoraPhase5, Which_Character))
    shared += std::find(brushing.begin(), brushing.end(), name) != brushing.end();
  EXPECT_EQ(decodesToShow(SceneId::kLingoraPhase5), shared);
}

// The patient is known only once the child picks one: then that patient's pictures are decoded ahead.
TEST_F(PicturesAheadTest, ThePickedPatientsPicturesAreDecodedAsSoonAsThePickIsMade) {
  Which_Character = 4;
  show(SceneId::kCharacterScene);
  steps(30);  // past the half second in which a touch picks nothing
  gwtest::Finger finger;
  finger.down(design::position(384, 500));  // the front patient: patient 1
  finger.up();
  EXPECT_EQ(Which_Character, 1u);
  cache().waitForPrefetches();
  EXPECT_EQ(decodesToShow(SceneId::kPhase1), 0u);
}

}  // namespace
