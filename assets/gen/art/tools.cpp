// The tool family: every tool sprite (sized for the game's hit tests, see
// assets/README.md), the hidden hit markers, bag buttons and hint cards.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "art/icons.h"
#include "art/rig.h"
#include "art/tools_draw.h"
#include "core/draw.h"
#include "core/text.h"
#include "families.h"

namespace gen {

namespace {

// A tool sprite of w x h whose anchor (ax, ay) is the origin of its drawing (y up).
struct ToolSprite {
  // Serves both as the job's name and as the name of the finished asset.
  const char* name;
  // Picture size in the units the draw function uses. Those functions hold fixed coordinates, so a
  // new size does not rescale the drawing; it only changes the room around it.
  int w, h;
  // Anchor as fractions of the width from the left and of the height from the bottom. It may lie
  // near an edge, such as 0.9 for a tool held at its right end or its top.
  double ax, ay;
  // A plain function pointer, so a lambda in the table must capture nothing. Extra arguments such
  // as a part number or a ghost flag are written inside the lambda.
  void (*draw)(cairo_t*);
};

// Sizes and anchors here must stay in step with the coordinates in the draw functions.
// drawTimerPointer, for example, places its pivot at -28, worked out from the height of 140 in its
// row. Halves of one tool, such as the two remover jaws or the two dustbin pictures, share size
// and anchor so they line up when laid over each other.
const ToolSprite kTools[] = {
    {"XRAY_down_side.png", 110, 80, 0.5, 0.5, [](cairo_t* cr) { drawFilmHolder(cr, false); }},
    {"XRAY_up_side.png", 70, 56, 0.5, 0.5, [](cairo_t* cr) { drawFilmHolder(cr, true); }},
    {"Xray_Machine.png", 220, 290, 0.5, 0.5, [](cairo_t* cr) { drawXrayMachine(cr, false); }},
    {"Xray_Machine_Indicator.png", 220, 290, 0.5, 0.5, [](cairo_t* cr) { drawXrayMachine(cr, true); }},
    {"Timer_Frame.png", 200, 200, 0.5, 0.5, drawTimerFrame},
    {"Timer_Pointer.png", 70, 140, 0.5, 0.5, drawTimerPointer},
    {"Skin_Wrapper.png", 240, 220, 0.5, 0.5, [](cairo_t* cr) { drawSkinWrapper(cr, false); }},
    {"Skin_Wrapper_Indicator.png", 180, 150, 0.5, 0.5, [](cairo_t* cr) { drawSkinWrapper(cr, true); }},
    {"Skin_Rubbing_Tool.png", 250, 190, 0.5, 0.5, drawRubbingTool},
    {"CloseNormal.png", 64, 64, 0.5, 0.5, [](cairo_t* cr) { drawCloseMarker(cr, 28, false); }},
    {"CloseSelected.png", 100, 100, 0.5, 0.5, [](cairo_t* cr) { drawCloseMarker(cr, 44, true); }},
    {"Injection_Indicator.png", 130, 130, 0.5, 0.5, [](cairo_t* cr) { drawTargetRing(cr, 58); }},
    {"Injection_Part_1.png", 160, 320, 0.35, 0.9, [](cairo_t* cr) { drawSyringePart(cr, 1); }},
    {"Injection_Part_2.png", 40, 62, 0.5, 0.1, [](cairo_t* cr) { drawSyringePart(cr, 2); }},
    {"Injection_Part_3.png", 60, 90, 0.1, 1.0, [](cairo_t* cr) { drawSyringePart(cr, 3); }},
    {"Injection_Part_4.png", 70, 120, 0.5, 0.5, [](cairo_t* cr) { drawSyringePart(cr, 4); }},
    {"Dent_Mover.png", 90, 280, 0.5, 0.9, drawToothMover},
    {"Dent_Remover1.png", 200, 400, 0.5, 0.5, [](cairo_t* cr) { drawRemoverJaw(cr, true); }},
    {"Dent_Remover2.png", 200, 400, 0.5, 0.5, [](cairo_t* cr) { drawRemoverJaw(cr, false); }},
    {"Blood_&_jell_Remover.png", 300, 220, 0.9, 0.5, drawSuctionTool},
    {"Jell_Sprayer.png", 260, 130, 0.9, 0.5, drawGelSprayer},
    {"Dressing_band.png", 130, 70, 0.5, 0.5, [](cairo_t* cr) { drawBandAid(cr, false); }},
    {"Blood_effect.png", 130, 70, 0.5, 0.5, [](cairo_t* cr) { drawBandAid(cr, true); }},
    {"Main_Shower.png", 220, 260, 0.9, 0.9, drawShower},
    {"Water_remover.png", 160, 280, 0.75, 0.9, drawWaterRemover},
    {"Swell_Remover_1.png", 70, 110, 0.5, 0.5, [](cairo_t* cr) { drawSwellSyringePart(cr, 1); }},
    {"Swell_Remover_2.png", 30, 68, 0.5, 0.1, [](cairo_t* cr) { drawSwellSyringePart(cr, 2); }},
    {"Swell_Remover_3.png", 40, 50, 0.5, 1.0, [](cairo_t* cr) { drawSwellSyringePart(cr, 3); }},
    {"Swell_Remover_4.png", 140, 440, 0.5, 0.5, [](cairo_t* cr) { drawSwellSyringePart(cr, 4); }},
    {"waterdrop11_ipad.png", 44, 56, 0.5, 0.5, [](cairo_t* cr) { drawWaterDrop(cr, 17); }},
    {"Dustbin_Downside.png", 250, 210, 0.5, 0.5, [](cairo_t* cr) { drawDustbin(cr, false); }},
    {"Dustbin_Upside.png", 250, 210, 0.5, 0.5, [](cairo_t* cr) { drawDustbin(cr, true); }},
    {"Main_Cotton.png", 100, 84, 0.5, 0.5, [](cairo_t* cr) { drawCotton(cr, false); }},
    {"cotton_used.png", 100, 84, 0.5, 0.5, [](cairo_t* cr) { drawCotton(cr, true); }},
    {"Mouth_Freashner.png", 100, 160, 0.5, 0.5, drawFreshener},
    {"Tongue_Cleaner.png", 280, 150, 0.75, 0.3, drawTongueCleaner},
    {"Tooth_Brush.png", 300, 90, 0.7, 0.5, drawToothBrush},
    {"Move_Laser.png", 240, 300, 0.3, 0.8, drawLaserPen},
    {"Move_Laser_Light1.png", 160, 200, 0.3, 0.8, [](cairo_t* cr) { drawLaserLight(cr, 1); }},
    {"Move_Laser_Light2.png", 160, 200, 0.3, 0.8, [](cairo_t* cr) { drawLaserLight(cr, 2); }},
    {"Move_BugDrill1.png", 170, 170, 0.5, 0.5, [](cairo_t* cr) { drawBugDrill(cr, 1); }},
    {"Move_BugDrill2.png", 170, 170, 0.5, 0.5, [](cairo_t* cr) { drawBugDrill(cr, 2); }},
    {"Move_BugDrill3.png", 170, 170, 0.5, 0.5, [](cairo_t* cr) { drawBugDrill(cr, 3); }},
    {"Move_BugDrill4.png", 170, 170, 0.5, 0.5, [](cairo_t* cr) { drawBugDrill(cr, 4); }},
    {"Move_CottonStick.png", 120, 180, 0.5, 0.5, drawCottonStick},
    {"Move_Tube.png", 140, 140, 0.5, 0.5, drawCreamTube},
};

// Ties a button's picture name to the icon painted on its disc.
struct Badge {
  const char* name;
  Icon icon;
};

// Icons may repeat under different names: the water remover and the shower each serve phase 3 and
// phase 4, so a change to either icon shows on both buttons.
const Badge kBagButtons[] = {
    {"Phase1_Bag_Button1.png", Icon::kInjection},
    {"Phase1_Bag_Button2.png", Icon::kRubber},
    {"Phase1_Bag_Button3.png", Icon::kWrapper},
    {"Phase1_Bag_Button4.png", Icon::kXray},
    {"Phase1_Bag_Button5.png", Icon::kFilm},
    {"Phase2_Bag_Button1.png", Icon::kBand},
    {"Phase2_Bag_Button2.png", Icon::kGel},
    {"Phase2_Bag_Button3.png", Icon::kSuction},
    {"Phase2_Bag_Button4.png", Icon::kRemover},
    {"Phase2_Bag_Button5.png", Icon::kMover},
    {"Phase3_Bag_Button1.png", Icon::kCotton},
    {"Phase3_Bag_Button2.png", Icon::kSwellSyringe},
    {"Phase3_Bag_Button3.png", Icon::kWaterRemover},
    {"Phase3_Bag_Button4.png", Icon::kShower},
    {"Phase4_Bag_Button1.png", Icon::kFreshener},
    {"Phase4_Bag_Button2.png", Icon::kTongueCleaner},
    {"Phase4_Bag_Button3.png", Icon::kWaterRemover},
    {"Phase4_Bag_Button4.png", Icon::kShower},
    {"Phase4_Bag_Button5.png", Icon::kToothBrush},
    {"BTN_Laser.png", Icon::kLaser},
    {"BTN_BugDrill.png", Icon::kDrill},
    {"BTN_CottonStick.png", Icon::kCottonStick},
    {"BTN_Tube.png", Icon::kTube},
};

// One hint card: its picture name, its icon and the word beneath.
struct Hint {
  const char* name;
  Icon icon;
  const char* word;
};

// There is one card for each distinct icon among the bag buttons, so the water remover and the
// shower have one card each. Words can repeat: PULL stands with both the tooth remover and the
// swell syringe.
const Hint kHints[] = {
    {"Hint_1_positioner.png", Icon::kFilm, "FILM"},
    {"Hint_2_xray.png", Icon::kXray, "X-RAY"},
    {"Hint_3_Skin_wrapper.png", Icon::kWrapper, "SWIPE"},
    {"Hint_4_Skin_rubbing_Tool.png", Icon::kRubber, "RUB"},
    {"Hint_5_Injection.png", Icon::kInjection, "PUSH"},
    {"Hint_1_dent_movement.png", Icon::kMover, "TAP"},
    {"Hint_2_dent_dropper.png", Icon::kRemover, "PULL"},
    {"Hint_3_blood_remover.png", Icon::kSuction, "SUCK"},
    {"Hint_4_zel_sprayer.png", Icon::kGel, "GEL"},
    {"Hint_5_Bandaid.png", Icon::kBand, "BAND"},
    {"Hint_1_shower.png", Icon::kShower, "RINSE"},
    {"Hint_2_water_remover.png", Icon::kWaterRemover, "DRAIN"},
    {"Hint_3_swell_remover.png", Icon::kSwellSyringe, "PULL"},
    {"Hint_4_dirt_remover.png", Icon::kCotton, "WIPE"},
    {"Hint_4_mouth_freshner.png", Icon::kFreshener, "SPRAY"},
    {"Hint_3_tongue_cleaner.png", Icon::kTongueCleaner, "SCRAPE"},
    {"Hint_1_tooth_brush.png", Icon::kToothBrush, "BRUSH"},
    {"Hint_Laser1.png", Icon::kLaser, "ZAP"},
    {"Hint_BugDrill.png", Icon::kDrill, "DRILL"},
    {"Hint_CottonStick.png", Icon::kCottonStick, "DAB"},
    {"Hint_Tube.png", Icon::kTube, "CREAM"},
};

// A round tool button. The disc and its soft shadow stay 5 inside the
// picture's edge all round: resting in the tool bag they must hide behind it,
// and lifted out the bag's box must not reach them (assets/README.md).
Image badge(Icon icon, int size) {
  Image img(size, size);
  cairo_t* cr = img.cr();
  // For a size of 124 the centre is 62 and the disc radius 53. The shadow then reaches 56.5, which
  // leaves 5.5 to the edge; a smaller inset than 9 or a wider shadow eats into that margin.
  double c = size / 2.0, r = size / 2.0 - 9;
  // The shadow shares the disc's centre and is painted first, so only its rim shows, evenly all
  // round.
  cairo_arc(cr, c, c, r + 3.5, 0, 2 * M_PI);
  setColor(cr, {0, 0, 0}, 0.2);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  // This picture is y down, so the highlight moves up and left by subtracting from both
  // coordinates, unlike in the y-up tool drawings.
  fillRadialOutline(cr, pal::kWhite, pal::kSky, c - r * 0.3, c - r * 0.3, r * 1.3, 5);
  cairo_arc(cr, c, c, r - 9, 0, 2 * M_PI);
  strokeLine(cr, pal::kWhite, 3, 0.8);
  // The icon scales with the disc: a radius of 53 gives a size of about 77. It comes last so that
  // it covers the white ring.
  drawIcon(cr, icon, c, c, r * 1.45);
  return img;
}

// Builds a fixed 190 x 190 card from back to front: shadow, card, icon, word.
Image hintCard(Icon icon, const char* word) {
  Image img(190, 190);
  cairo_t* cr = img.cr();
  // The shadow has the card's size but sits 2 further right and 4 further down, so it shows along
  // those two sides only.
  roundRectPath(cr, 8, 10, 174, 174, 28);
  setColor(cr, {0, 0, 0}, 0.2);
  cairo_fill(cr);
  roundRectPath(cr, 6, 6, 174, 174, 28);
  fillGradientOutline(cr, pal::kCream, pal::kSun.light(0.5), 6, 180, 5);
  // The card spans 6 to 180, so its middle is 93 and not the picture's 95. Icon and word both
  // centre on that value.
  drawIcon(cr, icon, 93, 80, 120);
  // The size starts from 32 and is fitted to a width of 150, which leaves 12 free on each side of
  // the 174 wide card.
  cartoonText(cr, word, fitTextSize(word, 32, 150), 93, 154, pal::kCoral.r, pal::kCoral.g, pal::kCoral.b, 4);
  return img;
}

}  // namespace

// Registers one job per picture. Each job creates its own canvas and only reads its copied row, so
// the jobs share no drawing state and do not depend on each other's order.
void addToolJobs(JobList& jobs) {
  for (const ToolSprite& t : kTools) {
    // The row is captured by value, so the job does not rely on the loop variable. The copied name
    // still points to a string literal, which lives as long as the program.
    addJob(jobs, t.name, [t] {
      // Passes the picture's centre as seen from the anchor, y up. Injection_Part_1 is 160 x 320
      // with anchor (0.35, 0.9), which gives (24, -128): most of the picture lies below the
      // anchor, where the plunger's rod is drawn.
      DesignCanvas canvas(t.w, t.h, (0.5 - t.ax) * t.w, (0.5 - t.ay) * t.h);
      t.draw(canvas.cr());
      return canvas.image().asset(t.name);
    });
  }
  for (const Badge& b : kBagButtons) {
    // Bag buttons share the size 124, so the margin worked out in badge is the same for each.
    addJob(jobs, b.name, [b] { return badge(b.icon, 124).asset(b.name); });
  }
  for (const Hint& h : kHints) {
    addJob(jobs, h.name, [h] { return hintCard(h.icon, h.word).asset(h.name); });
  }
  // The film has no anchor. Its draw function takes the picture's width and height instead, so it
  // uses a plain image and stays out of the sprite table.
  addJob(jobs, "Xray_Film.png", [] {
    Image film(440, 300);
    drawXrayFilm(film.cr(), film.width(), film.height());
    return film.asset("Xray_Film.png");
  });
}

}  // namespace gen
