// The dental tools, each drawn with its origin at the point the game holds it by
// (the sprite's anchor, usually under the finger), y up.
#pragma once

#include <cairo.h>

namespace gen {

void drawFilmHolder(cairo_t* cr, bool upper);
void drawXrayMachine(cairo_t* cr, bool ghost);
void drawTimerFrame(cairo_t* cr);
void drawTimerPointer(cairo_t* cr);
void drawSkinWrapper(cairo_t* cr, bool ghost);
void drawRubbingTool(cairo_t* cr);
void drawCloseMarker(cairo_t* cr, double r, bool pressed);
void drawTargetRing(cairo_t* cr, double r);
void drawSyringePart(cairo_t* cr, int part);
void drawToothMover(cairo_t* cr);
void drawRemoverJaw(cairo_t* cr, bool front);
void drawSuctionTool(cairo_t* cr);
void drawGelSprayer(cairo_t* cr);
void drawBandAid(cairo_t* cr, bool bloody);
void drawShower(cairo_t* cr);
void drawWaterRemover(cairo_t* cr);
void drawSwellSyringePart(cairo_t* cr, int part);
void drawWaterDrop(cairo_t* cr, double r);
void drawDustbin(cairo_t* cr, bool front);
void drawCotton(cairo_t* cr, bool used);
void drawFreshener(cairo_t* cr);
void drawTongueCleaner(cairo_t* cr);
void drawToothBrush(cairo_t* cr);
void drawLaserPen(cairo_t* cr);
void drawLaserLight(cairo_t* cr, int frame);
void drawBugDrill(cairo_t* cr, int frame);
void drawCottonStick(cairo_t* cr);
void drawCreamTube(cairo_t* cr);
/// The x-ray film of the teeth, the tooth to be treated marked, filling a w x h picture (y down).
void drawXrayFilm(cairo_t* cr, int w, int h);

}  // namespace gen
