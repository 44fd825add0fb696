// The drawing studio: pencils, eraser, rainbow pen, brush stamps, panels,
// category buttons and the two sticker sets.
#include <cmath>
#include <cstdio>
#include <string>

#include "art/icons.h"
#include "art/scenery.h"
#include "art/shapes.h"
#include "core/draw.h"
#include "core/image.h"
#include "core/numbered.h"
#include "families.h"

namespace gen {

namespace {

// Pencil 56 x 96, tip up. Layer 0: the white body the game tints; layer 1: the
// untinted details drawn over it; layer 2: a whole pencil in its own colours.
void pencilBody(cairo_t* cr) {
  // Only adds the path, so the same outline can be filled, used as a clip or stroked. The body
  // spans x 10 to 46 and its shoulders are at y 36.
  cairo_move_to(cr, 28, 6);
  cairo_line_to(cr, 46, 36);
  cairo_line_to(cr, 46, 88);
  cairo_line_to(cr, 10, 88);
  cairo_line_to(cr, 10, 36);
  cairo_close_path(cr);
}

// The body colour matters for layer 2 alone: layer 0 is filled white and layer 1 skips the fill.
// Layers 1 and 2 then run through the same details, so a tinted pencil and a whole one match.
void pencil(cairo_t* cr, int layer, Rgb body) {
  if (layer == 0 || layer == 2) {
    pencilBody(cr);
    setColor(cr, layer == 0 ? pal::kWhite : body);
    cairo_fill(cr);
    if (layer == 0) return;
  }
  // Wood cone, leaving the graphite tip in the body's colour.
  cairo_move_to(cr, 20, 20);
  cairo_line_to(cr, 46, 36);
  cairo_line_to(cr, 10, 36);
  cairo_line_to(cr, 20, 20);
  cairo_line_to(cr, 36, 20);
  cairo_close_path(cr);
  // At y 20 the sloping sides of the body are at about x 19.6 and 36.4, so a cone top from 20 to
  // 36 meets them and everything above y 20 keeps the colour underneath.
  cairo_move_to(cr, 20, 20);
  cairo_line_to(cr, 36, 20);
  cairo_line_to(cr, 46, 36);
  cairo_line_to(cr, 10, 36);
  cairo_close_path(cr);
  setColor(cr, pal::kWood.light(0.3));
  cairo_fill(cr);
  cairo_rectangle(cr, 10, 76, 36, 12);
  setColor(cr, pal::kSteel);
  cairo_fill(cr);
  // The light stripe runs from y 40 to 74, between the end of the cone at 36 and the metal band at
  // 76.
  cairo_rectangle(cr, 24, 40, 6, 34);
  setColor(cr, pal::kWhite, 0.45);
  cairo_fill(cr);
  // The outline comes last because the cone and the band run right up to the body's edge and would
  // cover its inner half.
  pencilBody(cr);
  strokeLine(cr, pal::kOutline, 4);
}

void eraser(cairo_t* cr) {
  roundRectPath(cr, 10, 18, 36, 72, 8);
  fillGradientOutline(cr, pal::kPink.light(0.3), pal::kPink, 18, 90, 4);
  // The sleeve has the same x range as the rubber, so their side outlines line up.
  cairo_rectangle(cr, 10, 54, 36, 20);
  fillOutline(cr, pal::kSkyDeep, 4);
}

void rainbowPencil(cairo_t* cr) {
  const Rgb stripes[] = {pal::kRed, pal::kOrange, pal::kSun, pal::kGrass, pal::kSkyDeep, pal::kPurple};
  cairo_save(cr);
  pencilBody(cr);
  // Clipping trims the full-height stripes to the pencil's shape. It also uses up the path, which
  // is why the outline is built again later.
  cairo_clip(cr);
  for (int k = 0; k < 6; ++k) {
    // Six stripes of 6 units fill x 10 to 46, exactly the body's width. A different number of
    // colours needs a different stripe width.
    cairo_rectangle(cr, 10 + k * 6, 0, 6, 96);
    setColor(cr, stripes[k]);
    cairo_fill(cr);
  }
  // The clip has to go before the details are drawn, or it would cut off the outer half of the
  // outline.
  cairo_restore(cr);
  // Layer 1 lays the wood, band and outline over the stripes, so the rainbow stays visible on the
  // body and at the tip.
  pencil(cr, 1, pal::kWhite);
}

// Brush stamps: white shapes the game tints; soft edges where a brush would be soft.
void brush(cairo_t* cr, int k) {
  // Half of the 64 x 64 picture, so the stamps are built around its middle.
  double c = 32;
  // Set once for the shapes below, which fill or stroke with the current source.
  setColor(cr, pal::kWhite);
  switch (k) {
    case 1:
      glow(cr, c, c, 28, pal::kWhite, 1.0);
      break;
    case 2:
      cairo_arc(cr, c, c, 22, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 3:
      cairo_arc(cr, c, c, 10, 0, 2 * M_PI);
      cairo_fill(cr);
      break;
    case 4:
      starPath(cr, c, c + 2, 28, 12, 5);
      cairo_fill(cr);
      break;
    case 5:
      heartPath(cr, c, c + 4, 52);
      cairo_fill(cr);
      break;
    case 6:
      roundRectPath(cr, 10, 10, 44, 44, 6);
      cairo_fill(cr);
      break;
    case 7: {
      Rng rng(7);
      for (int i = 0; i < 26; ++i) {
        // The square root spreads the dots evenly over the disc instead of crowding the middle: a
        // draw of 0.25 gives a distance of 13, half the radius, and that inner circle holds a
        // quarter of the area. The fixed seed keeps the spray the same in each run.
        double a = rng.range(0, 2 * M_PI), d = 26 * std::sqrt(rng.next());
        cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), rng.range(1.5, 3.5), 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    }
    case 8:
      for (int p = 0; p < 5; ++p) {
        double a = p * 2 * M_PI / 5;
        // Petals of radius 11 sit 14 from the middle, so neighbours overlap but a hole of about 3
        // units stays open in the centre.
        cairo_arc(cr, c + 14 * std::cos(a), c + 14 * std::sin(a), 11, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    case 9:
      cairo_move_to(cr, c, 6);
      cairo_line_to(cr, 58, 56);
      cairo_line_to(cr, 6, 56);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 10:
      cairo_move_to(cr, c, 4);
      cairo_line_to(cr, 58, c);
      cairo_line_to(cr, c, 60);
      cairo_line_to(cr, 6, c);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 11:
      cairo_arc(cr, c, c, 20, 0, 2 * M_PI);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      break;
    default:
      // Number 12, the last stamp requested by addStudioJobs, ends up here as an uneven splat.
      blobPath(cr, c, c, 22, 12, 0.35, 9);
      cairo_fill(cr);
      break;
  }
}

void mainPanel(cairo_t* cr) {
  // The margins leave room for the outline: half of its 6 units lies outside the shape, which
  // keeps it inside the 640 x 112 picture.
  roundRectPath(cr, 4, 8, 632, 100, 30);
  fillGradientOutline(cr, pal::kWood.light(0.25), pal::kWood.dark(0.1), 8, 108, 6);
}

// Dark, so the white brush stamps and the pencils stand out on it.
void stripPanel(cairo_t* cr) {
  roundRectPath(cr, 4, 6, 632, 88, 24);
  fillGradientOutline(cr, pal::kSkyDeep, pal::kNavy, 6, 94, 5);
}

void categoryButton(cairo_t* cr, int k) {
  static const Rgb kColours[5] = {pal::kCoral, pal::kSkyDeep, pal::kGrass, pal::kPurple, pal::kOrange};
  // k must be 1 to 5, as it indexes the colour table directly.
  Rgb c = kColours[k - 1];
  // The same shape in a darker tone, 6 units lower and drawn first, shows below the face as the
  // button's thick edge.
  roundRectPath(cr, 6, 10, 88, 76, 22);
  setColor(cr, c.dark(0.4));
  cairo_fill(cr);
  roundRectPath(cr, 6, 4, 88, 76, 22);
  fillGradientOutline(cr, c.light(0.35), c, 4, 80, 5);
  switch (k) {
    case 1:  // colours: a palette
      ellipsePath(cr, 50, 42, 30, 24);
      fillOutline(cr, pal::kCream, 4);
      for (int i = 0; i < 4; ++i) {
        const Rgb dots[] = {pal::kRed, pal::kSun, pal::kGrass, pal::kSkyDeep};
        // Dots step 10 to the right and alternate between y 34 and 46, which gives a zigzag across
        // the palette.
        cairo_arc(cr, 36 + i * 10, 34 + (i % 2) * 12, 5, 0, 2 * M_PI);
        fillOutline(cr, dots[i], 2);
      }
      break;
    case 2: {  // brushes
      cairo_move_to(cr, 34, 64);
      cairo_line_to(cr, 62, 24);
      // The handle is stroked twice, 12 wide and then 7 wide, so 2.5 units of outline remain on
      // each side.
      strokeLine(cr, pal::kOutline, 12);
      cairo_move_to(cr, 34, 64);
      cairo_line_to(cr, 62, 24);
      strokeLine(cr, pal::kWood, 7);
      ellipsePath(cr, 30, 66, 9, 12);
      fillOutline(cr, pal::kRed, 3);
      break;
    }
    case 3:  // buttons
      cairo_arc(cr, 50, 42, 24, 0, 2 * M_PI);
      fillOutline(cr, pal::kSun, 4);
      for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: i = 2 gives (43, 49). The four
        // holes are centred on the button at (50, 42).
        cairo_arc(cr, 43 + (i % 2) * 14, 35 + (i / 2) * 14, 4, 0, 2 * M_PI);
        setColor(cr, pal::kOutline);
        cairo_fill(cr);
      }
      break;
    case 4:  // stickers
      starPath(cr, 50, 44, 28, 12, 5);
      fillOutline(cr, pal::kSun, 4);
      break;
    default:  // clear: a bin
      roundRectPath(cr, 34, 30, 32, 38, 6);
      fillOutline(cr, pal::kWhite, 4);
      // The lid comes after the bin and overlaps its top by 2 units, hiding the upper edge.
      roundRectPath(cr, 28, 22, 44, 10, 4);
      fillOutline(cr, pal::kWhite, 4);
      break;
  }
}

// First sticker set: round buttons with faces and patterns.
void buttonSticker(cairo_t* cr, int k) {
  static const Rgb kColours[10] = {pal::kRed,     pal::kOrange, pal::kSun,  pal::kGrass, pal::kTeal,
                                   pal::kSkyDeep, pal::kPurple, pal::kPink, pal::kBrown, pal::kMint};
  // k must be 1 to 10, one colour for each button.
  Rgb c = kColours[k - 1];
  cairo_arc(cr, 45, 45, 38, 0, 2 * M_PI);
  fillRadialOutline(cr, c.light(0.4), c, 32, 32, 50, 5);
  cairo_arc(cr, 45, 45, 29, 0, 2 * M_PI);
  strokeLine(cr, c.dark(0.25), 3);
  // Odd numbers get four sewing holes and even numbers get a face, so the styles alternate through
  // the set.
  if (k % 2 == 1) {
    for (int i = 0; i < 4; ++i) {
      cairo_arc(cr, 38 + (i % 2) * 14, 38 + (i / 2) * 14, 4.5, 0, 2 * M_PI);
      setColor(cr, c.dark(0.5));
      cairo_fill(cr);
    }
  } else {
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, 45 + side * 11, 38, 4.5, 0, 2 * M_PI);
      setColor(cr, pal::kOutline);
      cairo_fill(cr);
    }
    // With y down, angles from 0.3 to just under half a turn pass through the bottom of the
    // circle, which makes the arc a smile.
    cairo_arc(cr, 45, 46, 14, 0.3, M_PI - 0.3);
    strokeLine(cr, pal::kOutline, 4);
  }
  gloss(cr, 32, 28, 10, 6, 0.5);
}

// Second sticker set: friendly dental and fun pictures.
void sticker(cairo_t* cr, int k) {
  double c = 45;
  switch (k) {
    case 1:
      starPath(cr, c, c + 2, 38, 16, 5);
      fillOutline(cr, pal::kSun, 5);
      break;
    case 2:
      heartPath(cr, c, c + 6, 70);
      fillOutline(cr, pal::kRed, 5);
      break;
    case 3:
      cairo_save(cr);
      cairo_translate(cr, c, c);
      // drawTooth works with y up, so the axis is flipped here as well as scaled. The crown's top
      // at 70 lands on y 45 - 42 = 3 and the base at -50 on y 75.
      cairo_scale(cr, 0.6, -0.6);
      drawTooth(cr, 0, -50, 100, 120, 1);
      cairo_restore(cr);
      break;
    case 4:
      drawIcon(cr, Icon::kToothBrush, c, c, 86);
      break;
    case 5:
      cairo_move_to(cr, 10, 70);
      cairo_line_to(cr, 16, 26);
      cairo_line_to(cr, 32, 48);
      cairo_line_to(cr, 45, 18);
      cairo_line_to(cr, 58, 48);
      cairo_line_to(cr, 74, 26);
      cairo_line_to(cr, 80, 70);
      cairo_close_path(cr);
      fillOutline(cr, pal::kGold, 5);
      break;
    case 6: {
      const Rgb bands[] = {pal::kRed, pal::kOrange, pal::kSun, pal::kGrass, pal::kSkyDeep};
      for (int i = 0; i < 5; ++i) {
        // Radii go 40, 34, 28, 22 and 16, one line width apart, so the bands touch without gaps.
        // From half a turn to a full turn is the upper half when y points down.
        cairo_arc(cr, c, 72, 40 - i * 6, M_PI, 2 * M_PI);
        strokeLine(cr, bands[i], 6);
      }
      // The clouds follow the bands so that they cover the cut ends at y 72.
      drawCloud(cr, 18, 70, 26);
      drawCloud(cr, 72, 70, 26);
      break;
    }
    case 7:
      for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        cairo_move_to(cr, c + 26 * std::cos(a), c + 26 * std::sin(a));
        cairo_line_to(cr, c + 40 * std::cos(a), c + 40 * std::sin(a));
        strokeLine(cr, pal::kOrange, 6);
      }
      // Drawn over the rays: radius 24 plus half the outline reaches 26.5, just past their inner
      // ends at 26.
      cairo_arc(cr, c, c, 24, 0, 2 * M_PI);
      fillOutline(cr, pal::kSun, 5);
      break;
    case 8:
      for (int p = 0; p < 6; ++p) {
        double a = p * M_PI / 3;
        cairo_arc(cr, c + 20 * std::cos(a), c + 20 * std::sin(a), 15, 0, 2 * M_PI);
        fillOutline(cr, pal::kPink, 4);
      }
      // The middle goes on last to cover the place where the six petals overlap.
      cairo_arc(cr, c, c, 13, 0, 2 * M_PI);
      fillOutline(cr, pal::kSun, 4);
      break;
    case 9:
      ellipsePath(cr, c, 38, 26, 32);
      fillRadialOutline(cr, pal::kSkyDeep.light(0.4), pal::kSkyDeep, 36, 28, 40, 5);
      // The string starts at y 70, the lowest point of the balloon: 38 + 32.
      cairo_move_to(cr, c, 70);
      cairo_curve_to(cr, c - 8, 78, c + 8, 82, c, 90);
      strokeLine(cr, pal::kOutline, 3);
      break;
    default:
      cairo_move_to(cr, 26, 40);
      cairo_line_to(cr, 64, 40);
      cairo_line_to(cr, c, 86);
      cairo_close_path(cr);
      fillOutline(cr, pal::kWood, 5);
      // The scoops reach down to y 48 and hide the straight top of the cone at y 40, so they must
      // come after it.
      cairo_arc(cr, 36, 34, 14, 0, 2 * M_PI);
      fillOutline(cr, pal::kPink, 4);
      cairo_arc(cr, 54, 34, 14, 0, 2 * M_PI);
      fillOutline(cr, pal::kMint, 4);
      break;
  }
}

void drawingBackground(cairo_t* cr) {
  // Paper with a friendly tooth to colour in.
  paintVertical(cr, kScreenW, kScreenH, pal::kCream, pal::kCream.dark(0.04));
  for (int y = 60; y < kScreenH; y += 48) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kScreenW, y);
    strokeLine(cr, pal::kSky, 2, 0.35);
  }
  cairo_save(cr);
  cairo_translate(cr, 384, 520);
  cairo_scale(cr, 2.6, -2.6);
  // The crown has the curves drawTooth gives for width 100, height 120 and base -50, but the flat
  // base is replaced by two roots. After scaling, its top lies at y 520 - 182 = 338.
  cairo_move_to(cr, -50, -50);
  cairo_curve_to(cr, -53, 10, -50, 70, -25, 70);
  cairo_curve_to(cr, -10, 70, -5, 64, 0, 64);
  cairo_curve_to(cr, 5, 64, 10, 70, 25, 70);
  cairo_curve_to(cr, 50, 70, 53, 10, 50, -50);
  cairo_curve_to(cr, 40, -70, 30, -70, 20, -40);
  cairo_curve_to(cr, 10, -20, -10, -20, -20, -40);
  cairo_curve_to(cr, -30, -70, -40, -70, -50, -50);
  cairo_close_path(cr);
  // Restoring keeps the path but drops the scale, so the outline is stroked 8 wide; under the
  // scale it would be 20.8.
  cairo_restore(cr);
  strokeLine(cr, pal::kOutline, 8);
  for (int side = -1; side <= 1; side += 2) {
    cairo_arc(cr, 384 + side * 45, 470, 12, 0, 2 * M_PI);
    setColor(cr, pal::kOutline);
    cairo_fill(cr);
  }
  cairo_arc(cr, 384, 500, 50, 0.3, M_PI - 0.3);
  strokeLine(cr, pal::kOutline, 7);
}

}  // namespace

void addStudioJobs(JobList& jobs) {
  addPicture(jobs, "Background_Drawing.png", kScreenW, kScreenH, drawingBackground);
  // The two layers share one size and one set of coordinates, so they line up when stacked.
  addPicture(jobs, "pencil-icon01.png", 56, 96, [](cairo_t* cr) { pencil(cr, 0, pal::kWhite); });
  addPicture(jobs, "pencil-icon02.png", 56, 96, [](cairo_t* cr) { pencil(cr, 1, pal::kWhite); });
  addPicture(jobs, "eraser.png", 56, 96, eraser);
  addPicture(jobs, "multicolor.png", 56, 96, rainbowPencil);
  addPicture(jobs, "Mainpanel.png", 640, 112, mainPanel);
  addPicture(jobs, "panel_down.png", 640, 100, stripPanel);
  for (int k = 1; k <= 5; ++k) {
    // The lambda holds its own copy of k, so a job that runs after the loop still draws its own
    // number. The loop limits here must agree with the colour tables and switches above.
    addPicture(jobs, numbered("Mainpanel_%d_paint.png", k), 100, 90,
               [k](cairo_t* cr) { categoryButton(cr, k); });
  }
  for (int k = 1; k <= 12; ++k) {
    addPicture(jobs, numbered("Main_Brush_%d.png", k), 64, 64, [k](cairo_t* cr) { brush(cr, k); });
  }
  for (int k = 1; k <= 10; ++k) {
    addPicture(jobs, numbered("Category1_Clip_Art_%d.png", k), 90, 90,
               [k](cairo_t* cr) { buttonSticker(cr, k); });
    // Six units taller than the first set: the balloon's string ends at y 90 and would touch the
    // edge of a 90 high picture.
    addPicture(jobs, numbered("Category2_Clip_Art_%d.png", k), 90, 96, [k](cairo_t* cr) { sticker(cr, k); });
  }
}

}  // namespace gen
