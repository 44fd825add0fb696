// grinwell_asset_preview: composes the generated rig parts the way the game
// places them, into contact sheets for looking at the patients and their lids.
//   grinwell_asset_preview PACK_DIR OUT_DIR
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/rig.h"
#include "layouts/germ_layouts.h"

namespace {

using gen::Pt;

struct Sheet {
  cairo_surface_t* surface;
  cairo_t* cr;
};

// Paints the pack image name with its anchor (ax, ay) at design point at.
void place(cairo_t* cr, const std::string& dir, const std::string& name, Pt at, double ax = 0.5,
           double ay = 0.5) {
  // Each call loads the picture afresh from dir. Cairo does not return null for a missing or
  // broken file but a surface in an error state, so the status has to be checked before the
  // surface is used.
  cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    // A part that cannot be read is named on stderr and left out, and the rest of the scene is
    // still drawn. The error surface is destroyed on this path too.
    std::fprintf(stderr, "ERROR: cannot read %s\n", name.c_str());
    cairo_surface_destroy(img);
    return;
  }
  int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  // Design space has y pointing up from the bottom edge and cairo has y pointing down from the
  // top, hence 1024 - at.y. The anchor is a fraction of the picture, with ay counted from its
  // bottom. A 768 x 1024 picture centred at (384, 512) lands at x = 0, y = 0. With ay = 0.1, nine
  // tenths of the picture's height lies above the point.
  double x = at.x - ax * w, y = (1024 - at.y) - (1 - ay) * h;
  cairo_set_source_surface(cr, img, x, y);
  cairo_paint(cr);
  // The context holds its own reference to the source surface, so this only gives up ours.
  cairo_surface_destroy(img);
}

// Both numbers are always passed on. A pattern with one %d uses a and ignores b, as printf allows
// for surplus arguments. Names longer than 127 characters would be cut off.
std::string fmt(const char* f, int a, int b = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

// The patient of a treatment scene, in design space (768 x 1024, y down in the surface).
void drawPatientScene(cairo_t* cr, const std::string& dir, int p, int lid, bool mouthExtras, int wrap,
                      const std::array<germ_layouts::Point, germ_layouts::kGermCount>* germs = nullptr) {
  // Parts are painted back to front, so the order of the calls below decides what covers what.
  // Moving a line changes the picture even when its position stays the same.
  const gen::RigLayout& l = gen::rigLayout(p);
  place(cr, dir, "MARVO_BG_IPAD.png", {384, 512});
  place(cr, dir, "Background_Seat.png", {384, 512});
  auto head = [&] {
    place(cr, dir, fmt("Char%d_Hair.png", p), l.hair);
    place(cr, dir, fmt("Char%d_Face.png", p), l.face);
    place(cr, dir, fmt("Char%d_Left_Ear.png", p), l.earL);
    place(cr, dir, fmt("Char%d_Right_Ear.png", p), l.earR);
    // Within each eye the white comes first, then the ball, then the lid. The lid shares the
    // white's position, so frame lid of the animation covers the eye from the same spot.
    place(cr, dir, fmt("Char%d_Eye_White_Part_L.png", p), l.whiteL);
    place(cr, dir, fmt("Char%d_Eye_White_Part_R.png", p), l.whiteR);
    place(cr, dir, fmt("Char%d_Eyeball_L.png", p), l.ballL);
    place(cr, dir, fmt("Char%d_Eyeball_R.png", p), l.ballR);
    place(cr, dir, fmt("Char%d_EyeClose%d_L.png", p, lid), l.whiteL);
    place(cr, dir, fmt("Char%d_EyeClose%d_R.png", p, lid), l.whiteR);
    place(cr, dir, fmt("Char%d_Eyebrow5_L.png", p), l.browL);
    place(cr, dir, fmt("Char%d_Eyebrow5_R.png", p), l.browR);
  };
  place(cr, dir, fmt("Character%d_BodyImage.png", p), l.body);
  // Patient 2 wears the crown behind the head, so it must be painted before head(). The other
  // patients get theirs after the face.
  if (p == 2) place(cr, dir, "Char2_Crown_2.png", l.crown2);
  // Only the last wrapping frame, 7, has this effect. It lies over the body but under everything
  // head() paints.
  if (wrap == 7) place(cr, dir, "Character_Blood_effect_after_Dent_Remove.png", {275, 271});
  head();
  // Patients 2 and 3 have the nose under the mouth and the top skin. For 1 and 4 it waits until
  // after the mustache, near the end, so that it lies on top of it.
  if (p != 1 && p != 4) {
    place(cr, dir, fmt("Char%d_Nose.png", p), l.nose);
  }
  if (p != 2) {
    place(cr, dir, fmt("Char%d_Crown_2.png", p), l.crown2);
    if (p == 1) place(cr, dir, "Char1_Crown_1.png", l.crown1);
  }
  place(cr, dir, "Character_Skin_Area.png", {384, 399});
  place(cr, dir, "Character_Mouth_Inside.png", {384, 399});
  place(cr, dir, "Character_Tongue.png", {382, 350});
  if (mouthExtras) {
    place(cr, dir, "Character_Tongue_Dirt.png", {382, 350});
    place(cr, dir, "Character_Water.png", {382, 291}, 0.5, 0.1);
    place(cr, dir, "Character_Swelling_1.png", {264, 442}, 0.1, 0.6);
    place(cr, dir, "Character_Swelling_2.png", {385, 481}, 0.5, 0.9);
    place(cr, dir, "Character_Swelling_3.png", {526, 444}, 0.8, 0.6);
    const Pt dirt[6] = {{235, 394}, {255, 455}, {316, 355}, {454, 365}, {505, 388}, {449, 445}};
    for (int k = 0; k < 6; ++k) place(cr, dir, fmt("Character_Dirt_%d.png", k + 1), dirt[k]);
  }
  if (germs) {
    // The germ view shows this one swelling without the other extras, at the same place and anchor
    // as in the mouthExtras branch.
    place(cr, dir, "Character_Swelling_2.png", {385, 481}, 0.5, 0.9);
    // Layout entries count from 0 and picture names from 1, so entry 0 places Main_Germs_1.png.
    for (int g = 0; g < germ_layouts::kGermCount; ++g) {
      const germ_layouts::Point& at = (*germs)[static_cast<size_t>(g)];
      place(cr, dir, fmt("Main_Germs_%d.png", g + 1), {at.x, at.y});
    }
  }
  place(cr, dir, "Character_4_Skin-Area.png", {384, 401});
  place(cr, dir, "Character_1_Dent_upside.png", {384, 401});
  if (!germs) place(cr, dir, "Character_1_Dent_to_Remove.png", {251, 348});  // pulled before Phase 4
  // wrap 0 means the default skin, and any other value picks that wrapping frame in its place.
  // Both use the same position, and both cover the mouth parts painted earlier.
  place(
      cr, dir,
      wrap ? fmt("Character%d_Top_Skin_Wrappin_%d.png", p, wrap) : fmt("Character%d_Top_Skin_Default.png", p),
      {378, 405});
  if (p == 2 || p == 3) place(cr, dir, fmt("Char%d_Mustache.png", p), l.mustache);
  if (p == 1 || p == 4) {
    place(cr, dir, fmt("Char%d_Mustache.png", p), l.mustache);
    place(cr, dir, fmt("Char%d_Nose.png", p), l.nose);
  }
  place(cr, dir, "MARVO_Button_Panel.png", {384, 80});
  place(cr, dir, "MARVO_Button_Panel.png", {384, 161});
}

void save(cairo_surface_t* s, const std::string& path) {
  cairo_surface_write_to_png(s, path.c_str());
  std::printf("wrote %s\n", path.c_str());
}

}  // namespace

// Every picture of the pack on a grid of 160 x 160 cells over a checkerboard, in name order.
void gallery(const std::string& dir, const std::string& out) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
  }
  // The directory iterator gives no particular order, so sorting is what keeps the sheets the same
  // from run to run.
  std::sort(names.begin(), names.end());
  // A full sheet is 16 columns by 8 rows, or 2560 x 1280 pixels.
  const int cell = 160, cols = 16, perSheet = 128;
  // Sheets are numbered from 1. With 300 pictures they hold 128, 128 and 44, and the last has (44
  // + 15) / 16 = 3 rows. An empty directory writes no sheet.
  for (size_t first = 0, sheetNo = 1; first < names.size(); first += perSheet, ++sheetNo) {
    size_t count = std::min<size_t>(perSheet, names.size() - first);
    int rows = static_cast<int>((count + cols - 1) / cols);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * cell);
    cairo_t* cr = cairo_create(sheet);
    for (int y = 0; y < rows * cell; y += 16) {
      for (int x = 0; x < cols * cell; x += 16) {
        // x and y are multiples of 16, so the parity of their sum in squares alternates along rows
        // and columns: (0, 0) is light, (16, 0) and (0, 16) are darker.
        double g = ((x + y) / 16) % 2 ? 0.8 : 0.92;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, x, y, 16, 16);
        cairo_fill(cr);
      }
    }
    for (size_t i = 0; i < count; ++i) {
      cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + names[first + i]).c_str());
      int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
      // Pictures are shrunk to fit 152 pixels, which leaves a margin of at least 4 on each side,
      // but are never enlarged. One of 768 x 1024 gets k = 152 / 1024 and becomes 114 x 152,
      // centred 23 from the left and 4 from the top of its cell.
      double k = std::min(1.0, (cell - 8.0) / std::max(w, h));
      int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * cell;
      // The save and restore pair keeps one cell's shift and scale from adding to the next one's.
      cairo_save(cr);
      cairo_translate(cr, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2);
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, img, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(img);
    }
    cairo_destroy(cr);
    save(sheet, out + "/gallery_" + std::to_string(sheetNo) + ".png");
    cairo_surface_destroy(sheet);
  }
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PACK_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1], out = argv[2];
  gallery(dir, out);
  // Sheet 4: the tongue close-up with the spotlight on the first pimple and the laser at work.
  {
    // This sheet has the full design size, so place() draws without any scaling.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024);
    cairo_t* cr = cairo_create(sheet);
    place(cr, dir, "Phase5_Bg.png", {384, 512});
    const Pt pimples[3] = {{333, 561}, {232, 370}, {583, 210}};
    const Pt bugs[4] = {{144, 799}, {587, 719}, {503, 531}, {96, 490}};
    const Pt dust[3] = {{364, 734}, {703, 520}, {333, 243}};
    const Pt wounds[2] = {{128, 532}, {675, 330}};
    for (int k = 0; k < 3; ++k) place(cr, dir, fmt("Pimple%d.png", k + 1), pimples[k]);
    for (int k = 0; k < 4; ++k) place(cr, dir, fmt("Bug%d_Drill.png", k + 1), bugs[k]);
    for (int k = 0; k < 3; ++k) place(cr, dir, fmt("Dust%d.png", k + 1), dust[k]);
    for (int k = 0; k < 2; ++k) place(cr, dir, fmt("Laser_Injury%d.png", k + 1), wounds[k]);
    place(cr, dir, "Hider_Black.png", {360, 540});
    place(cr, dir, "Hider_Round.png", {360, 540});
    const char* buttons[4] = {"BTN_Laser.png", "blank_button.png", "BTN_CottonStick.png", "BTN_Tube.png"};
    for (int k = 0; k < 4; ++k) place(cr, dir, buttons[k], {135.0 + 150 * k, 85});
    // The light sits level with the first pimple, at y = 561. The laser below it is 85 to the left
    // and 145 lower, and both use the same anchor, so the two must be moved together.
    place(cr, dir, "Move_Laser_Light1.png", {333 - 40 + 85, 561}, 0.3, 0.8);
    place(cr, dir, "Move_Laser.png", {333 - 40, 561 - 145}, 0.3, 0.8);
    place(cr, dir, "Joystick_Direction.png", {690, 870});
    place(cr, dir, "Joystick_Move.png", {690, 870});
    place(cr, dir, "Setting_Next.png", {70, 850});
    place(cr, dir, "Hint_Laser1.png", {93, 246});
    cairo_destroy(cr);
    save(sheet, out + "/tongue.png");
    cairo_surface_destroy(sheet);
  }
  // Half size turns the 768 x 1024 scene into a 384 x 512 cell.
  const double s = 0.5;
  // Sheet 1: the four patients at rest (top) and with everything in their mouths (bottom).
  {
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * 384, 2 * 512);
    cairo_t* cr = cairo_create(sheet);
    for (int row = 0; row < 2; ++row) {
      for (int p = 1; p <= 4; ++p) {
        cairo_save(cr);
        // The shift comes before the scale, so it counts in sheet pixels and not in design units.
        cairo_translate(cr, (p - 1) * 384, row * 512);
        cairo_scale(cr, s, s);
        drawPatientScene(cr, dir, p, 5, row == 1, 0);
        cairo_restore(cr);
      }
    }
    cairo_destroy(cr);
    save(sheet, out + "/patients.png");
    cairo_surface_destroy(sheet);
  }
  // Sheet 2: each patient's eyes over lid frames 1 to 15.
  {
    // Each cell is a window of 480 x 240 design units, shown at 192 x 96 pixels.
    const double k = 0.4, cw = 480 * k, ch = 240 * k;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(15 * cw), static_cast<int>(4 * ch));
    cairo_t* cr = cairo_create(sheet);
    for (int p = 1; p <= 4; ++p) {
      for (int f = 1; f <= 15; ++f) {
        cairo_save(cr);
        // The whole scene is drawn for each cell and the clip keeps only the window. It is set
        // before the shift, in sheet pixels, and cairo_restore must lift it, since clips only ever
        // narrow.
        cairo_rectangle(cr, (f - 1) * cw, (p - 1) * ch, cw, ch);
        cairo_clip(cr);
        cairo_translate(cr, (f - 1) * cw, (p - 1) * ch);
        cairo_scale(cr, k, k);
        // Brings design point (140, 820) to the cell's top left corner, so the window spans x 140
        // to 620 and y 820 down to 580.
        cairo_translate(cr, -140, -(1024 - 820));
        drawPatientScene(cr, dir, p, f, false, 0);
        cairo_restore(cr);
      }
    }
    cairo_destroy(cr);
    save(sheet, out + "/lids.png");
    cairo_surface_destroy(sheet);
  }
  // Sheet 5: the brushing scene's mouth with each of the four germ layouts, for every patient.
  {
    const double k = 0.5, cw = 460 * k, ch = 340 * k;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(4 * cw), static_cast<int>(4 * ch));
    cairo_t* cr = cairo_create(sheet);
    for (int p = 1; p <= 4; ++p) {
      // The columns follow the size of the layout table, while the sheet's width above is fixed at
      // four cells. A change in the number of layouts needs both.
      for (size_t layout = 0; layout < germ_layouts::kGermLayouts.size(); ++layout) {
        cairo_save(cr);
        double x0 = static_cast<double>(layout) * cw, y0 = (p - 1) * ch;
        cairo_rectangle(cr, x0, y0, cw, ch);
        cairo_clip(cr);
        cairo_translate(cr, x0, y0);
        cairo_scale(cr, k, k);
        // The window here spans x 154 to 614 and y 620 down to 280.
        cairo_translate(cr, -154, -(1024 - 620));
        drawPatientScene(cr, dir, p, 5, false, 0, &germ_layouts::kGermLayouts[layout]);
        cairo_restore(cr);
      }
    }
    cairo_destroy(cr);
    save(sheet, out + "/germs.png");
    cairo_surface_destroy(sheet);
  }
  // Sheet 3: the skin wrapping frames 1 to 7 of patient 1 (mouth region).
  {
    const double k = 0.6, cw = 480 * k, ch = 420 * k;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(8 * cw), static_cast<int>(ch));
    cairo_t* cr = cairo_create(sheet);
    // Cell 0 shows the default skin for comparison, which makes eight cells for seven frames.
    // Frame 7 also brings in the blood effect.
    for (int f = 0; f <= 7; ++f) {
      cairo_save(cr);
      cairo_rectangle(cr, f * cw, 0, cw, ch);
      cairo_clip(cr);
      cairo_translate(cr, f * cw, 0);
      cairo_scale(cr, k, k);
      cairo_translate(cr, -140, -(1024 - 600));
      drawPatientScene(cr, dir, 1, 5, false, f);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(sheet, out + "/wrapping.png");
    cairo_surface_destroy(sheet);
  }
  return 0;
}
