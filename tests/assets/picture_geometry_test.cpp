// The pictures read right where the scenes put them: computed from the pack's
// pictures and the scenes' layout tables, the germs show through the teeth and
// lips, the uvula hangs in the throat, the tool bag is whole and its buttons
// pick their tools in every scene, the dustbin hides what lands in it, the
// brushing scene's background fills the saved picture, resting brows are
// friendly and no patient picture is cut at its edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "layouts/germ_layouts.h"
#include "scenes/patient/rig_layout.h"
#include "scenes/shared/names.h"
#include "scenes/treatment/chair_scene.h"
#include "scenes/treatment/phase4_layout.h"
#include "scenes/treatment/tool_bag_layout.h"
#include "support/asset_pack.h"

namespace {

// A pack picture as straight RGBA bytes.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  double alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return rgba[size_t(y * w + x) * 4 + 3] / 255.0;
  }
  const uint8_t* px(int x, int y) const { return &rgba[size_t(y * w + x) * 4]; }
};

Picture load(const std::string& name) {
  Picture p;
  gwtest::SurfacePtr raw = gwtest::loadImage(gwtest::packDir() + "/" + name);
  EXPECT_TRUE(raw) << name;
  if (!raw) return p;
  gwtest::SurfacePtr s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  p.w = s->w;
  p.h = s->h;
  p.rgba.resize(size_t(p.w * p.h) * 4);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[size_t(y * p.w) * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                size_t(p.w) * 4);
  return p;
}

// A picture as a sprite: its anchor (ax, ay) on the design point at (y up), turned by degrees
// clockwise about the anchor, as the engine draws it.
struct Sprite {
  const Picture* pic;
  gw::Vec2 at;
  double ax = 0.5, ay = 0.5, degrees = 0;

  // Design point to picture pixel (column, row).
  bool pixelOf(double x, double y, int& c, int& r) const {
    double dx = x - at.x, dy = y - at.y;
    double a = degrees * M_PI / 180;  // undo the clockwise turn
    double lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
    c = int(std::floor(lx + ax * pic->w));
    r = int(std::floor((1 - ay) * pic->h - ly));
    return c >= 0 && r >= 0 && c < pic->w && r < pic->h;
  }
  double alphaAt(double x, double y) const {
    int c, r;
    return pixelOf(x, y, c, r) ? pic->alpha(c, r) : 0;
  }
  // Design point of the centre of pixel (c, r) (unturned sprites).
  gw::Vec2 pointOf(int c, int r) const {
    return {float(at.x - ax * pic->w + c + 0.5), float(at.y + (1 - ay) * pic->h - r - 0.5)};
  }
  bool boxContains(gw::Vec2 p) const {
    double left = at.x - ax * pic->w, bottom = at.y - ay * pic->h;
    return p.x >= left && p.x < left + pic->w && p.y >= bottom && p.y < bottom + pic->h;
  }
};

// How much of a point the sprites over it hide (0 to 1).
double cover(const std::vector<Sprite>& over, double x, double y) {
  double through = 1;
  for (const Sprite& s : over) through *= 1 - s.alphaAt(x, y);
  return 1 - through;
}

// --- germs and the mouth -----------------------------------------------------------------------

constexpr double kGermBody = 32;  // radius of a germ's body in its 88 x 88 picture (the spikes lie outside)
const gw::Vec2 kLipsAt{384, 401}, kTeethAt{384, 401},
    kTopSkinAt{378, 405};  // where the mouth stack puts them

// What the patient draws over the mouth stack (head layer z 5): head parts above it and the
// front layer's parts when that layer lies over the head layer.
std::vector<Sprite> overTheMouth(uint32_t p, std::vector<Picture>& keep) {
  const patient::PatientLayout* layout = patient::patientLayout(p);
  keep.reserve(16);
  keep.push_back(load("Character_4_Skin-Area.png"));
  keep.push_back(load("Character_1_Dent_upside.png"));
  char top[64];
  std::snprintf(top, sizeof top, "Character%u_Top_Skin_Default.png", p);
  keep.push_back(load(top));
  std::vector<Sprite> over = {{&keep[0], kLipsAt}, {&keep[1], kTeethAt}, {&keep[2], kTopSkinAt}};
  constexpr int kFrontZ = 6, kMouthZ = 5;
  for (patient::Part part : layout->order) {
    gw::Vec2 at = layout->place[part];
    if (at.x == names::kParkingPoint.x) continue;
    patient::Holder holder = patient::holderOf(part, p);
    bool above = (holder == patient::Holder::Head && patient::zOrderOf(part, p) > kMouthZ) ||
                 (holder == patient::Holder::Front && kFrontZ > layout->headLayerZ);
    if (!above) continue;
    keep.push_back(load(patient::imageOf(part, p)));
    over.push_back({&keep.back(), at});
  }
  return over;
}

TEST(PictureGeometry, EveryGermShowsThreeQuartersOfItsBodyInEveryLayout) {
  GW_REQUIRE_PACK();
  double least = 1;
  for (uint32_t p = 1; p <= 4; ++p) {
    std::vector<Picture> keep;
    std::vector<Sprite> over = overTheMouth(p, keep);
    for (size_t layout = 0; layout < phase4::kGermLayouts.size(); ++layout) {
      for (int g = 0; g < phase4::kGermCount; ++g) {
        Picture germ = load("Main_Germs_" + std::to_string(g + 1) + ".png");
        const germ_layouts::Point place = phase4::kGermLayouts[layout][size_t(g)];
        Sprite s{&germ, {place.x, place.y}};
        double body = 0, seen = 0;
        for (int r = 0; r < germ.h; ++r) {
          for (int c = 0; c < germ.w; ++c) {
            if (std::hypot(c + 0.5 - germ.w / 2.0, r + 0.5 - germ.h / 2.0) > kGermBody) continue;
            double a = germ.alpha(c, r);
            gw::Vec2 at = s.pointOf(c, r);
            body += a;
            seen += a * (1 - cover(over, at.x, at.y));
          }
        }
        ASSERT_GT(body, 2000) << "germ " << g + 1 << " has no body";
        least = std::min(least, seen / body);
        EXPECT_GE(seen / body, 0.75) << "patient " << p << ", layout " << layout << ", germ " << g + 1
                                     << " at (" << s.at.x << ", " << s.at.y << ")";
      }
    }
  }
  std::printf("the least visible germ shows %.0f %% of its body\n", least * 100);
}

TEST(PictureGeometry, TheUvulaHangsInTheThroatFromItsAnchor) {
  GW_REQUIRE_PACK();
  Picture uvula = load("Character_Swelling_2.png");
  const gw::Vec2 anchorAt{385, 481};
  const double ax = 0.5, ay = 0.9;
  // Attached: the picture is solid right at its anchor, and its top is where it hangs from.
  EXPECT_GT(uvula.alpha(int(ax * uvula.w), int((1 - ay) * uvula.h)), 0.9);
  // A drop: narrow near the top, a round end in the lower half.
  auto widthAt = [&](int row) {
    int n = 0;
    for (int c = 0; c < uvula.w; ++c) n += uvula.alpha(c, row) > 0.5;
    return n;
  };
  int neck = widthAt(int(uvula.h * 0.25)), bulb = 0, lowest = 0;
  for (int r = uvula.h / 2; r < uvula.h; ++r) bulb = std::max(bulb, widthAt(r));
  for (int r = 0; r < uvula.h; ++r)
    if (widthAt(r) > 0) lowest = r;
  EXPECT_GT(neck, 10);
  EXPECT_GT(bulb, neck * 5 / 4);
  EXPECT_GT(lowest - (1 - ay) * uvula.h, 45);  // it hangs well below its anchor
  // Pink flesh all over: no pus-yellow head like the swellings have.
  int yellow = 0;
  for (int r = 0; r < uvula.h; ++r)
    for (int c = 0; c < uvula.w; ++c) {
      const uint8_t* q = uvula.px(c, r);
      if (q[3] > 128 && q[1] > 180 && q[2] < 170) ++yellow;
    }
  EXPECT_EQ(yellow, 0);
  // Rocking by 5 degrees either way it stays inside the opening of the lips.
  Picture lips = load("Character_4_Skin-Area.png");
  Sprite lipsSprite{&lips, kLipsAt};
  for (double degrees : {-5.0, 0.0, 5.0}) {
    Sprite s{&uvula, anchorAt, ax, ay, degrees};
    int outside = 0;
    for (double y = 360; y < 520; y += 1)
      for (double x = 320; x < 450; x += 1)
        if (s.alphaAt(x, y) > 0.5 && lipsSprite.alphaAt(x, y) > 0.5) ++outside;
    EXPECT_EQ(outside, 0) << degrees;
  }
}

// --- the backgrounds ---------------------------------------------------------------------------

TEST(PictureGeometry, TheTreatmentBackgroundCoversTheScreenAndTheSavedPicture) {
  GW_REQUIRE_PACK();
  Picture room = load("MARVO_BG_IPAD.png");
  for (int r = 0; r < room.h; ++r)
    for (int c = 0; c < room.w; ++c) ASSERT_EQ(room.alpha(c, r), 1.0) << c << ", " << r;
  // The brushing scene's picture is taken of the unshifted layer: the background must cover
  // the window from y 0; on the screen the layer stands 80 lower.
  struct Case {
    const char* scene;
    float y;
    float shift;
  } cases[] = {{"saved picture", 592, 0},
               {"brushing", 592, treatment::kLayerShift},
               {"rinse", 592, treatment::kLayerShift},
               {"examination", 600, treatment::kLayerShift}};
  for (const Case& c : cases) {
    Sprite s{&room, {384, c.y - c.shift}};
    for (gw::Vec2 corner :
         {gw::Vec2{0.5f, 0.5f}, gw::Vec2{767.5f, 0.5f}, gw::Vec2{0.5f, 1023.5f}, gw::Vec2{767.5f, 1023.5f}})
      EXPECT_TRUE(s.boxContains(corner)) << c.scene << " at " << corner.x << ", " << corner.y;
  }
}

// --- the tool bag ------------------------------------------------------------------------------

const gw::Vec2 kMenuCentre{384, 512};
const float kPanelYs[] = {0, 81};  // the wood panels on the screen in every treatment scene

struct BagScene {
  const treatment::ToolBagLayout* bag;
  float shift;  // how much lower the scene layer stands on the screen
};
const BagScene kBagScenes[] = {{&treatment::kPhase1ToolBag, treatment::kLayerShift},
                               {&treatment::kPhase2ToolBag, 0},
                               {&treatment::kPhase3ToolBag, treatment::kLayerShift},
                               {&treatment::kPhase4ToolBag, treatment::kLayerShift}};

gw::Vec2 onScreen(gw::Vec2 item, float shift) {
  return {kMenuCentre.x + item.x, kMenuCentre.y + item.y - shift};
}

std::string buttonName(int phase, int k) {
  return "Phase" + std::to_string(phase) + "_Bag_Button" + std::to_string(k) + ".png";
}

// Straight-alpha "over" into a premultiplied float canvas of the lower-left screen corner.
struct Corner {
  static constexpr int kW = 300, kH = 420;
  std::vector<double> rgb = std::vector<double>(size_t(kW * kH) * 3, 0.5);
  void draw(const Sprite& s) {
    for (int r = 0; r < s.pic->h; ++r)
      for (int c = 0; c < s.pic->w; ++c) {
        gw::Vec2 p = s.pointOf(c, r);
        int x = int(std::floor(p.x)), y = int(std::floor(p.y));
        if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
        const uint8_t* q = s.pic->px(c, r);
        double a = q[3] / 255.0;
        for (int k = 0; k < 3; ++k) {
          double& d = rgb[size_t(y * kW + x) * 3 + size_t(k)];
          d = d * (1 - a) + q[k] / 255.0 * a;
        }
      }
  }
};

TEST(PictureGeometry, TheBagIsWholeOnTheScreenInEveryScene) {
  GW_REQUIRE_PACK();
  Picture panel = load("MARVO_Button_Panel.png");
  for (const char* name : {"Bag_Closed.png", "Bag_Opened.png", "Bag_Opened_upside.png"}) {
    Picture bag = load(name);
    // The bag's own pixels: those that differ from the panels behind it where the bag stands highest
    // (its lowest strip repeats the panel there).
    const BagScene& high = kBagScenes[0];
    Corner plain, withBag;
    for (float y : kPanelYs) plain.draw({&panel, {384, y}}), withBag.draw({&panel, {384, y}});
    Sprite atHigh{&bag, onScreen(high.bag->bag, high.shift)};
    withBag.draw(atHigh);
    int lowestOwnRow = -1;
    for (int r = 0; r < bag.h; ++r)
      for (int c = 0; c < bag.w; ++c) {
        gw::Vec2 p = atHigh.pointOf(c, r);
        size_t i = size_t(int(p.y) * Corner::kW + int(p.x)) * 3;
        double diff = 0;
        for (int k = 0; k < 3; ++k) diff = std::max(diff, std::fabs(plain.rgb[i + k] - withBag.rgb[i + k]));
        if (diff > 2.5 / 255) lowestOwnRow = std::max(lowestOwnRow, r);
      }
    ASSERT_GE(lowestOwnRow, 0) << name;
    for (const BagScene& scene : kBagScenes) {
      Sprite s{&bag, onScreen(scene.bag->bag, scene.shift)};
      gw::Vec2 lowest = s.pointOf(0, lowestOwnRow);
      gw::Vec2 highest = s.pointOf(0, 0);
      EXPECT_GE(lowest.y, 0.0f) << name << " in scene " << scene.bag->phase;
      EXPECT_LE(highest.y, 1024.0f) << name << " in scene " << scene.bag->phase;
      EXPECT_GE(s.pointOf(0, 0).x, 0.0f) << name;
    }
  }
}

TEST(PictureGeometry, EveryToolButtonPicksItsToolAndTheClosedBagHidesThem) {
  GW_REQUIRE_PACK();
  Picture panel = load("MARVO_Button_Panel.png");
  for (const BagScene& scene : kBagScenes) {
    const treatment::ToolBagLayout& layout = *scene.bag;
    for (const char* bagName : {"Bag_Closed.png", "Bag_Opened.png"}) {
      Picture bag = load(bagName);
      Sprite bagSprite{&bag, onScreen(layout.bag, scene.shift)};
      std::vector<Picture> buttons;
      buttons.reserve(size_t(layout.buttons));
      for (int k = 1; k <= layout.buttons; ++k) buttons.push_back(load(buttonName(layout.phase, k)));
      // Open: the menu fires the first item in child order (bag, buttons, front) whose box holds
      // the touch; every visible point of button k, its centre included, must reach button k.
      for (int k = 1; k <= layout.buttons; ++k) {
        Sprite b{&buttons[size_t(k - 1)], onScreen(layout.open[size_t(k - 1)], scene.shift)};
        int stolen = 0;
        for (int r = 0; r < b.pic->h; ++r)
          for (int c = 0; c < b.pic->w; ++c)
            if (b.pic->alpha(c, r) > 0.5) stolen += bagSprite.boxContains(b.pointOf(c, r));
        for (int j = 1; j < k; ++j) {
          Sprite other{&buttons[size_t(j - 1)], onScreen(layout.open[size_t(j - 1)], scene.shift)};
          EXPECT_FALSE(other.boxContains(b.at))
              << "scene " << layout.phase << ": button " << j << " over " << k;
        }
        EXPECT_FALSE(bagSprite.boxContains(b.at)) << "scene " << layout.phase << ", button " << k;
        EXPECT_EQ(stolen, 0) << "scene " << layout.phase << ", button " << k << " (" << bagName << ")";
      }
    }
    // Closed: the buttons rest between the bag and its front and nothing of them shows on the screen.
    Picture closed = load("Bag_Closed.png");
    Sprite bagSprite{&closed, onScreen(layout.bag, scene.shift)};
    Corner without, with;
    for (Corner* c : {&without, &with})
      for (float y : kPanelYs) c->draw({&panel, {384, y}});
    without.draw(bagSprite);
    with.draw(bagSprite);
    std::vector<Picture> buttons;
    for (int k = 1; k <= layout.buttons; ++k) buttons.push_back(load(buttonName(layout.phase, k)));
    for (const Picture& b : buttons) with.draw({&b, onScreen(layout.closed, scene.shift)});
    without.draw(bagSprite);
    with.draw(bagSprite);
    int showing = 0;
    for (size_t i = 0; i < with.rgb.size(); ++i)
      showing += std::fabs(with.rgb[i] - without.rgb[i]) > 3.0 / 255;
    EXPECT_EQ(showing, 0) << "scene " << layout.phase << ": the resting buttons show";
  }
}

// --- the dustbin -------------------------------------------------------------------------------

TEST(PictureGeometry, TheDustbinFrontCoversWhatLandsInIt) {
  GW_REQUIRE_PACK();
  Picture front = load("Dustbin_Upside.png");
  Sprite bin{&front, {671, 188}};
  struct Thrown {
    const char* name;
    gw::Vec2 at;
    double ax, ay;
  } thrown[] = {{"Swell_Remover_1.png", {628, 160}, 0.5, 0.5}, {"Swell_Remover_2.png", {628, 160}, 0.5, 0.1},
                {"Swell_Remover_3.png", {628, 160}, 0.5, 1.0}, {"Swell_Remover_4.png", {628, 160}, 0.5, 0.5},
                {"Main_Cotton.png", {628, 150}, 0.5, 0.5},     {"cotton_used.png", {628, 150}, 0.5, 0.5}};
  for (const Thrown& t : thrown) {
    Picture item = load(t.name);
    Sprite s{&item, t.at, t.ax, t.ay};
    int showing = 0;
    for (int r = 0; r < item.h; ++r)
      for (int c = 0; c < item.w; ++c) {
        if (item.alpha(c, r) < 0.05) continue;
        gw::Vec2 p = s.pointOf(c, r);
        showing += bin.alphaAt(p.x, p.y) < 0.99;
      }
    EXPECT_EQ(showing, 0) << t.name;
  }
}

// --- faces -------------------------------------------------------------------------------------

// Mean row of the brow's opaque pixels in its third toward the nose minus that in the outer third
// (rows grow downwards: positive means the inner end sits lower).
double innerDrop(const Picture& brow, bool left) {
  double sum[2] = {0, 0}, n[2] = {0, 0};
  for (int r = 0; r < brow.h; ++r)
    for (int c = 0; c < brow.w; ++c) {
      double a = brow.alpha(c, r);
      if (a < 0.5) continue;
      int third = c * 3 / brow.w;
      if (third == 1) continue;
      bool inner = left ? third == 2 : third == 0;
      sum[inner] += a * r;
      n[inner] += a;
    }
  return sum[1] / n[1] - sum[0] / n[0];
}

TEST(PictureGeometry, RestingBrowsAreFriendlyAndTheHurtOnesStillFrown) {
  GW_REQUIRE_PACK();
  for (int p = 1; p <= 4; ++p)
    for (bool left : {true, false}) {
      std::string side = left ? "_L.png" : "_R.png";
      std::string base = "Char" + std::to_string(p) + "_Eyebrow";
      EXPECT_LE(innerDrop(load(base + "5" + side), left), 0.0) << p << side << " at rest";
      EXPECT_GT(innerDrop(load(base + "3" + side), left), 4.0) << p << side << " hurt";
      EXPECT_LT(innerDrop(load(base + "6" + side), left), -4.0) << p << side << " tired";
    }
}

TEST(PictureGeometry, NoPatientPictureIsCutAtItsEdge) {
  GW_REQUIRE_PACK();
  std::vector<std::string> names;
  for (int p = 1; p <= 4; ++p) {
    names.push_back("Char" + std::to_string(p) + "_Hair.png");
    names.push_back("character_c" + std::to_string(p) + ".png");
    names.push_back("Small_Character_" + std::to_string(p) + "_1.png");
  }
  for (const std::string& name : names) {
    Picture pic = load(name);
    // The body may run off the bottom of the screen; the top and the sides must be free.
    double edge = 0;
    for (int c = 0; c < pic.w; ++c) edge = std::max(edge, pic.alpha(c, 0));
    for (int r = 0; r < pic.h; ++r) edge = std::max({edge, pic.alpha(0, r), pic.alpha(pic.w - 1, r)});
    EXPECT_LT(edge, 0.02) << name;
  }
}

}  // namespace
