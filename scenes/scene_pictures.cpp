/*
 * Answers, from one static table, which image files a scene needs and which scenes follow it. A
 * row holds groups, small functions that append file names for a given patient; picturesOf runs
 * them and drops repeats, and picturesAfter merges the results for a scene's followers.
 * picturesAheadReleasingTheRest uses both to work out which cached textures can go. The global
 * Which_Character is read at the time of the call, so the same scene can give different lists.
 */
#include "scenes/scene_pictures.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "app/shell/globals.h"
#include "engine/base/ref_string.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "scenes/patient/mouth_stack.h"
#include "scenes/patient/rig_layout.h"
#include "scenes/shared/names.h"
#include "scenes/studio/studio_layout.h"
#include "scenes/treatment/phase4_layout.h"
#include "scenes/treatment/settings_layout.h"
#include "scenes/treatment/tongue_layout.h"
#include "scenes/treatment/tool_bag_layout.h"

namespace grinwell {

namespace {

using navigation::SceneId;
using Names = std::vector<std::string>;
/// Adds the names of one group of pictures for a patient.
using Group = std::function<void(uint32_t patient, Names& out)>;

// The names are copied into strings the returned group owns, because the array behind an
// initializer_list is gone once the calling expression ends, while the group lives on in the
// table.
Group files(std::initializer_list<const char*> list) {
  Names names(list.begin(), list.end());
  return [names](uint32_t, Names& out) { out.insert(out.end(), names.begin(), names.end()); };
}

/// pattern ("%u") with each number first..last.
Group numbered(const char* pattern, unsigned first, unsigned last) {
  // Captures the pattern pointer, not its text, so the pattern has to outlive the group, as a
  // string literal does. Both ends count: "Injection_Part_%u.png" with 1 and 4 gives
  // Injection_Part_1.png to Injection_Part_4.png. When last is below first, nothing is added.
  return [=](uint32_t, Names& out) {
    for (unsigned n = first; n <= last; ++n) out.push_back(gw::formatText(pattern, n));
  };
}

// --- Groups more than one scene shows.

Group chairRoom() {
  return files({"MARVO_BG_IPAD.png", "Background_Seat.png", "MARVO_Button_Panel.png"});
}

// Walks the part numbers from 0, so the values of Part must stay without gaps and kPartCount in
// step with them. SmallCharacter is listed too, whichever scene uses the group.
Group patientRig() {
  return [](uint32_t patient, Names& out) {
    for (int p = 0; p < patient::kPartCount; ++p) out.push_back(patient::imageOf(patient::Part(p), patient));
  };
}

// Holds a reference to the layout and reads it when the group runs, so the layout must live as
// long as the table; a temporary would dangle. Only the top skin depends on the patient.
Group mouth(const patient::MouthLayout& layout) {
  return [&layout](uint32_t patient, Names& out) {
    out.insert(out.end(), {"Character_Skin_Area.png", "Character_Mouth_Inside.png", "Character_Tongue.png",
                           "Character_Tongue_Dirt.png", "Character_Water.png", "Character_Swelling_2.png",
                           "Character_4_Skin-Area.png", "Character_1_Dent_upside.png",
                           "Character_1_Dent_to_Remove.png"});
    if (layout.sideSwellings) out.insert(out.end(), {"Character_Swelling_1.png", "Character_Swelling_3.png"});
    for (size_t i = 1; i <= layout.dirtSpots.size(); ++i) out.push_back(patient::dirtImage(i));
    out.push_back(patient::topSkinImage(patient));
  };
}

// As with mouth, the layout is captured by reference and must outlive the group. Buttons are
// numbered from 1 up to and including layout.buttons, and a null entry in hints adds no name.
Group toolBag(const treatment::ToolBagLayout& layout) {
  return [&layout](uint32_t, Names& out) {
    out.insert(out.end(),
               {"Bag_Closed.png", "Bag_Opened.png", "Bag_Opened_upside.png", "Hint_1_positioner.png"});
    if (layout.hasArrow) out.insert(out.end(), {"Indication_Arrow_1.png", "Indication_Arrow_2.png"});
    for (int k = 1; k <= layout.buttons; ++k) out.push_back(treatment::buttonImage(layout, k));
    for (const char* hint : layout.hints)
      if (hint) out.push_back(hint);
  };
}

Group settingsBag() {
  return files({"Setting_Bag_open.png", "Setting_Home.png", "Setting__characters.png", "Setting__share.png",
                "Setting__Sound_on.png", "Setting__Sound_oFF.png", "Setting_Next.png",
                "Setting_Bag_close.png"});
}

Group tongueButtons() {
  return [](uint32_t, Names& out) {
    for (const tongue::ToolButton& button : tongue::kButtons)
      out.insert(out.end(), {button.image, button.hintImage});
    out.push_back(tongue::kBlankButton);
  };
}

// The writable path is worked out each time the group runs, not when the table is built. The saved
// picture and the default are both listed without a test, so a name here is no proof that the file
// exists.
Group studioPictures() {
  return [](uint32_t, Names& out) {
    // The brushing room's picture (in the writable folder) or, without one, the default.
    out.push_back(gw::FileUtils::writableFile(names::kSavedPicture));
    out.push_back(studio::kDefaultPicture);
    out.insert(out.end(),
               {studio::kMainPanelImage, studio::kPanelDownImage, studio::kHomeImage, studio::kEraserImage,
                studio::kMulticolourImage, studio::kTintedPencil, studio::kPencilButton});
    for (int k = 1; k <= studio::kClearCategory; ++k)
      out.push_back(gw::formatText(studio::kCategoryFormat, k));
    for (int k = 1; k <= studio::kBrushCount; ++k) out.push_back(gw::formatText(studio::kBrushFormat, k));
    for (const char* set : {studio::kButtonsFormat, studio::kStickersFormat})
      for (int k = 1; k <= studio::kStickerCount; ++k) out.push_back(gw::formatText(set, k));
    out.push_back("Icon-Small.png");  // the scroll strip's lock
  };
}

struct ScenePictures {
  SceneId scene;
  std::vector<Group> groups;  // the larger pictures first: they are decoded first
  std::vector<SceneId> next;
  bool picksPatient = false;
};

// The first call builds the rows and later calls return the same vector. It is const, so the
// pointers entryOf hands out stay valid. The followers of phases 1 to 4 come from their settings
// layouts, so that chain is changed there.
const std::vector<ScenePictures>& table() {
  static const std::vector<ScenePictures> kTable = {
      {SceneId::kStartupScene,
       {files({"bg_ipad.png", "Title_Image.png", "Play_btn.png", "More.png", "Sound_on.png", "Sound_off.png",
               "Particle_Twinkle.png", "Gallery_Button.png"})},
       {SceneId::kCharacterScene, SceneId::kGallery}},
      {SceneId::kCharacterScene,
       {files({"Character_bg_ipad.png", "character_c1.png", "character_c2.png", "character_c3.png",
               "character_c4.png", "CHOOSE-CHARACTER.png", "Character_Back_BTN.png",
               "Particle_Twinkle.png"})},
       {SceneId::kPhase1},
       true},
      {SceneId::kPhase1,
       {patientRig(), chairRoom(), mouth(patient::kExaminationMouth), toolBag(treatment::kPhase1ToolBag),
        settingsBag(),
        files({"indication_hand.png", "XRAY_down_side.png", "XRAY_up_side.png", "Xray_Machine_Indicator.png",
               "Xray_Machine.png", "Timer_Frame.png", "Timer_Pointer.png", "Xray_Film.png",
               "Skin_Wrapper_Indicator.png", "Skin_Wrapper.png",
               "Character_Blood_effect_after_Dent_Remove.png", "Skin_Rubbing_Tool.png", "CloseNormal.png",
               "Injection_Indicator.png"}),
        numbered("Injection_Part_%u.png", 1, 4)},
       {treatment::kPhase1Settings.nextScene}},
      {SceneId::kPhase2,
       {files({"Phase2_Bg_ipad.png",  "Cloth_on_Face_ipad.png",   "MouthArea.png",
               "UpsideDent&Skin.png", "tongue_to_scale.png",      "downside_dent.png",
               "Gel_Effect.png",      "Down_blood_effect2.png",   "dent__.png",
               "blood_effect1.png",   "Dent_Mover.png",           "Dent_Remover2.png",
               "Dent_Remover1.png",   "Blood_&_jell_Remover.png", "Jell_Sprayer.png",
               "Dressing_band.png",   "Blood_effect.png",         "CloseNormal.png",
               "indication_hand.png", "MARVO_Button_Panel.png",   "Particle_Mist.png"}),
        toolBag(treatment::kPhase2ToolBag), settingsBag()},
       {treatment::kPhase2Settings.nextScene}},
      {SceneId::kPhase3,
       {patientRig(), chairRoom(), mouth(patient::kRinseMouth), toolBag(treatment::kPhase3ToolBag),
        settingsBag(),
        files({"Main_Shower.png", "Water_remover.png", "Injection_Indicator.png", "waterdrop11_ipad.png",
               "Swell_Remover_1.png", "Swell_Remover_2.png", "Swell_Remover_3.png", "Swell_Remover_4.png",
               "Dustbin_Downside.png", "Dustbin_Upside.png", "Main_Cotton.png", "cotton_used.png",
               "Particle_Drop.png"})},
       {treatment::kPhase3Settings.nextScene}},
      {SceneId::kPhase4,
       {patientRig(), chairRoom(), mouth(patient::kBrushingMouth), toolBag(treatment::kPhase4ToolBag),
        settingsBag(), numbered("Main_Germs_%u.png", 1, phase4::kGermCount),
        files({"brushbubble3_ipad.png", "Mouth_Freashner.png", "Tongue_Cleaner.png", "CloseNormal.png",
               "Water_remover.png", "Main_Shower.png", "Timer_Pointer.png", "Tooth_Brush.png",
               "CloseSelected.png", "Particle_Bubble.png", "Particle_Drop.png", "Particle_Mist.png"})},
       {treatment::kPhase4Settings.nextScene}},
      {SceneId::kLingoraPhase5,
       {files({"Hider_Black.png", "Phase5_Bg.png", "Hider_Round.png", "Joystick_Direction.png",
               "Joystick_Move.png", "Setting_Next.png", "Move_Laser_Light1.png", "Move_Laser_Light2.png",
               "Move_Laser.png", "Move_BugDrill1.png", "Move_BugDrill2.png", "Move_BugDrill3.png",
               "Move_BugDrill4.png", "Move_CottonStick.png", "Move_Tube.png"}),
        numbered("Pimple%u.png", 1, tongue::kPimples.size()),
        numbered("Bug%u_Drill.png", 1, tongue::kBugs.size()),
        numbered("Dust%u.png", 1, tongue::kDustSpots.size()),
        numbered("Laser_Injury%u.png", 1, tongue::kWounds.size()), tongueButtons()},
       {SceneId::kDesign}},
      {SceneId::kDesign, {studioPictures()}, {SceneId::kStartupScene}},
      // The kept drawings themselves are read by the gallery's own worker, as thumbnails.
      {SceneId::kGallery,
       {files({"bg_ipad.png", "Gallery_Empty.png", "Gallery_Frame.png", "Character_Back_BTN.png",
               "Icon-Small.png", "Particle_Twinkle.png"})},
       {SceneId::kStartupScene}},
      // Off the game's way: reached by name only.
      {SceneId::kToolkitShowcase,
       {files({"Play_btn.png", "Sound_on.png", "Sound_off.png", "Setting_Home.png", "Icon-Small.png"}),
        numbered("Main_Brush_%u.png", 1, 12)},
       {}},
  };
  return kTable;
}

// Returns the first matching row, so a second row for the same scene would have no effect. Callers
// turn null into an empty list or false.
const ScenePictures* entryOf(SceneId scene) {
  for (const ScenePictures& e : table())
    if (e.scene == scene) return &e;
  return nullptr;
}

// Appends in order and keeps the first occurrence, which preserves the larger-first order of the
// groups. Since out grows during the walk, repeats inside names are dropped as well.
void addUnique(Names& out, const Names& names) {
  for (const std::string& name : names)
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
}

}  // namespace

std::vector<std::string> picturesOf(SceneId scene, uint32_t patient) {
  Names out;
  if (const ScenePictures* e = entryOf(scene))
    for (const Group& group : e->groups) {
      Names names;
      group(patient, names);
      addUnique(out, names);
    }
  return out;
}

std::vector<SceneId> scenesAfter(SceneId scene) {
  const ScenePictures* e = entryOf(scene);
  return e ? e->next : std::vector<SceneId>{};
}

bool picksPatient(SceneId scene) {
  const ScenePictures* e = entryOf(scene);
  return e && e->picksPatient;
}

// Merges the followers' lists in table order. After the startup scene these are the character
// scene with 8 names and the gallery with 6; Character_Back_BTN.png and Particle_Twinkle.png are
// in both, so 12 come back.
std::vector<std::string> picturesAfter(SceneId scene, bool patientPicked) {
  Names out;
  for (SceneId next : scenesAfter(scene)) {
    // The test is on the scene being left, not on next. Which_Character is used unless this scene
    // is where the patient is picked and no pick has been made, as its value would then say
    // nothing about the coming patient.
    if (patientPicked || !picksPatient(scene)) {
      addUnique(out, picturesOf(next, Which_Character));
      continue;
    }
    // Only what every patient shares.
    Names shared = picturesOf(next, 1);
    // Starts from patient 1's list and strikes out what patient 2, 3 or 4 lacks, so patient 1's
    // order is kept. Background_Seat.png stays because chairRoom ignores the patient, while a name
    // with the patient's number in it, such as Char1_Hair.png, goes at the first comparison.
    for (uint32_t patient = 2; patient <= 4; ++patient) {
      Names theirs = picturesOf(next, patient);
      std::erase_if(shared, [&](const std::string& name) {
        return std::find(theirs.begin(), theirs.end(), name) == theirs.end();
      });
    }
    addUnique(out, shared);
  }
  return out;
}

std::vector<std::string> picturesAheadReleasingTheRest(SceneId scene, bool patientPicked) {
  // Kept apart from keep because it is returned with the names as the table gives them, while keep
  // is rewritten to full paths for the comparison below.
  Names ahead = picturesAfter(scene, patientPicked);
  Names keep = picturesOf(scene, Which_Character);
  addUnique(keep, ahead);
  // Some pictures are cached under their full path (particle files name them so).
  for (std::string& name : keep) name = gw::FileUtils::fullPathForFilename(name);
  gw::TextureCache& cache = gw::Director::get().textureCache();
  Names unused;
  for (const std::string& name : cache.textureNames()) {
    // Both sides of the comparison go through fullPathForFilename, so a texture cached under a
    // bare name and one cached under its path match the same entry. The cache's own key is what
    // goes into unused, since that is how the cache knows the texture.
    const gw::Texture2D* texture = cache.textureForKey(name);
    // Only the cache holds it: no node shows it.
    if (texture && texture->referenceCount() == 1 &&
        std::find(keep.begin(), keep.end(), gw::FileUtils::fullPathForFilename(name)) == keep.end())
      unused.push_back(name);
  }
  cache.removeUnusedLater(std::move(unused));
  return ahead;
}

}  // namespace grinwell
