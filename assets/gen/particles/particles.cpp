// The particle family: each definition names its texture and embeds it.
#include <cmath>

#include "core/draw.h"
#include "core/image.h"
#include "families.h"
#include "particles/plist_writer.h"

namespace gen {

namespace {

// Turns a table of recipes into particle jobs, and adds one more job per texture that stores the
// same picture as a PNG asset. A recipe pairs a texture with a function that builds an Emitter:
// base() creates it, then colors(), motion(), sizes() and area() fill in groups of keys, and later
// set() calls add or replace single values. Every job draws its own texture and shares no mutable
// state with the others, so they can run on several threads. A new texture needs an enum value, a
// name, a drawing case and an entry in the list at the end.
enum class Texture { kStar, kTwinkle, kDot, kDrop, kBubble, kMist, kBlob, kConfetti };

// The plist and the standalone PNG job both take the name from here, which keeps the reference and
// the file in step. The results are string literals, so the pointers stay valid for the whole run.
const char* textureName(Texture t) {
  switch (t) {
    case Texture::kStar:
      return "Particle_Star.png";
    case Texture::kTwinkle:
      return "Particle_Twinkle.png";
    case Texture::kDot:
      return "Particle_Dot.png";
    case Texture::kDrop:
      return "Particle_Drop.png";
    case Texture::kBubble:
      return "Particle_Bubble.png";
    case Texture::kMist:
      return "Particle_Mist.png";
    case Texture::kBlob:
      return "Particle_Blob.png";
    case Texture::kConfetti:
      return "Particle_Confetti.png";
  }
  return "Particle_Dot.png";
}

// White textures, so the emitter colours tint them.
Image drawTexture(Texture t) {
  Image img(64, 64);
  cairo_t* cr = img.cr();
  switch (t) {
    case Texture::kStar:
      // The glow goes down first so that the solid star covers its middle and just a faint halo
      // shows around it.
      glow(cr, 32, 32, 30, pal::kWhite, 0.35);
      starPath(cr, 32, 33, 28, 12, 5);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    case Texture::kTwinkle:
      glow(cr, 32, 32, 26, pal::kWhite, 0.6);
      // An inner radius of 5 against an outer one of 31 gives four thin rays; centred on 32, they
      // stay within 1 to 63 of the 64-pixel canvas.
      starPath(cr, 32, 32, 31, 5, 4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      break;
    case Texture::kDot:
      glow(cr, 32, 32, 31, pal::kWhite, 1.0);
      break;
    case Texture::kDrop:
      cairo_move_to(cr, 32, 6);
      cairo_curve_to(cr, 42, 24, 52, 34, 52, 42);
      // The arc starts at (52, 42), where the right-hand curve ended. With y pointing down, going
      // from 0 to pi passes through the bottom at (32, 62) and ends at (12, 42), where the
      // left-hand curve takes over.
      cairo_arc(cr, 32, 42, 20, 0, M_PI);
      cairo_curve_to(cr, 12, 34, 22, 24, 32, 6);
      cairo_close_path(cr);
      setColor(cr, pal::kWhite, 0.9);
      cairo_fill(cr);
      gloss(cr, 25, 40, 5, 8, 0.9);
      break;
    case Texture::kBubble:
      cairo_arc(cr, 32, 32, 27, 0, 2 * M_PI);
      setColor(cr, pal::kWhite, 0.25);
      // The path is kept because the rim below strokes the same circle. Radius 27 plus half the
      // line width of 4 reaches 29, so the rim is not cut off at the canvas edge.
      cairo_fill_preserve(cr);
      setColor(cr, pal::kWhite, 0.95);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      gloss(cr, 23, 22, 7, 5, 0.95);
      break;
    case Texture::kMist:
      // The puffs sit at (22, 28), (32, 38) and (42, 28); with radius 20 they overlap into one
      // cloud spanning 2 to 62 across.
      for (int i = 0; i < 3; ++i) glow(cr, 22 + i * 10, 28 + (i % 2) * 10, 20, pal::kWhite, 0.5);
      break;
    case Texture::kBlob:
      cairo_move_to(cr, 32, 8);
      cairo_curve_to(cr, 52, 6, 60, 26, 54, 40);
      cairo_curve_to(cr, 50, 56, 26, 60, 14, 50);
      cairo_curve_to(cr, 4, 40, 10, 10, 32, 8);
      cairo_close_path(cr);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      gloss(cr, 26, 22, 8, 5, 0.8);
      break;
    case Texture::kConfetti:
      // A paper strip with a fold line, so a spinning piece catches the light.
      roundRectPath(cr, 14, 22, 36, 20, 4);
      setColor(cr, pal::kWhite);
      cairo_fill(cr);
      // The fold runs down the middle of the strip, x = 14 + 36 / 2 = 32, and stops one pixel
      // short of its top and bottom edges. Being grey, it stays darker than the paper under a
      // tint.
      cairo_move_to(cr, 32, 23);
      cairo_line_to(cr, 32, 41);
      strokeLine(cr, {0.8, 0.8, 0.8}, 2, 0.6);
      break;
  }
  return img;
}

struct Color {
  double r, g, b, a;
};

// Sets the values that every recipe starts from. Keys not set here or later default to 0. A
// duration of -1 is used by the emitters that run on without an end.
Emitter base(double duration, int maxParticles, double life, double lifeVar) {
  Emitter e;
  e.set("duration", duration).set("maxParticles", maxParticles).set("emitterType", 0);
  e.set("particleLifespan", life).set("particleLifespanVariance", lifeVar);
  e.set("blendFuncSource", 770).set("blendFuncDestination", 771);
  return e;
}

// Channels run from 0 to 1. One variance serves red, green and blue of the start colour; alpha and
// the finish colour get none, so particles fade to the same end colour.
void colors(Emitter& e, Color start, Color finish, double variance = 0) {
  e.set("startColorRed", start.r).set("startColorGreen", start.g).set("startColorBlue", start.b);
  e.set("startColorAlpha", start.a);
  e.set("finishColorRed", finish.r).set("finishColorGreen", finish.g).set("finishColorBlue", finish.b);
  e.set("finishColorAlpha", finish.a);
  e.set("startColorVarianceRed", variance).set("startColorVarianceGreen", variance);
  e.set("startColorVarianceBlue", variance);
}

// Angles are in degrees with 90 pointing up, and a negative gy pulls down, so y points up here,
// unlike in the texture drawing above.
void motion(Emitter& e, double angle, double angleVar, double speed, double speedVar, double gx, double gy) {
  e.set("angle", angle).set("angleVariance", angleVar).set("speed", speed).set("speedVariance", speedVar);
  e.set("gravityx", gx).set("gravityy", gy);
}

void sizes(Emitter& e, double start, double startVar, double finish, double finishVar = 0) {
  e.set("startParticleSize", start).set("startParticleSizeVariance", startVar);
  e.set("finishParticleSize", finish).set("finishParticleSizeVariance", finishVar);
}

// The variances reach to both sides of the emitter: 384 and 512 cover an area of 768 by 1024.
void area(Emitter& e, double vx, double vy) {
  e.set("sourcePositionVariancex", vx).set("sourcePositionVariancey", vy);
}

struct ParticleRecipe {
  const char* name;
  Texture texture;
  Emitter (*make)();
};

Emitter clean() {
  // A short sparkly "clean!" burst of gold, white and sky-blue stars.
  Emitter e = base(0.35, 70, 0.9, 0.3);
  // set() overwrites, so this replaces the 771 stored by base() and has to come after it.
  e.set("blendFuncDestination", 1);
  colors(e, {1, 0.9, 0.45, 1}, {0.6, 0.9, 1, 0}, 0.25);
  motion(e, 90, 360, 120, 50, 0, -60);
  sizes(e, 26, 10, 6);
  area(e, 12, 12);
  e.set("rotatePerSecond", 0).set("rotationStart", 0).set("rotationStartVariance", 180);
  e.set("rotationEnd", 180).set("rotationEndVariance", 90);
  return e;
}

Emitter sparklesBackground() {
  // Slow twinkles scattered over the whole screen, forever.
  Emitter e = base(-1, 90, 1.8, 0.6);
  e.set("blendFuncDestination", 1);
  colors(e, {1, 1, 0.85, 0.9}, {1, 0.95, 0.6, 0}, 0.1);
  motion(e, 90, 360, 12, 6, 0, 0);
  sizes(e, 26, 12, 4, 2);
  area(e, 384, 512);
  e.set("rotationStart", 0).set("rotationStartVariance", 45).set("rotationEnd", 90);
  return e;
}

Emitter shower() {
  // A falling fan of water drops.
  Emitter e = base(-1, 160, 0.55, 0.15);
  colors(e, {0.55, 0.82, 1, 0.95}, {0.75, 0.92, 1, 0.2});
  // 250 ± 14 gives 236 to 264 degrees, a narrow fan slightly to the left of straight down (270).
  motion(e, 250, 14, 260, 50, 0, -500);
  sizes(e, 16, 6, 10, 4);
  area(e, 10, 4);
  e.set("rotationStart", 20).set("rotationEnd", 20);
  return e;
}

Emitter freshener() {
  // A soft minty mist.
  Emitter e = base(-1, 90, 0.7, 0.2);
  colors(e, {0.6, 1, 0.85, 0.8}, {0.85, 1, 0.95, 0});
  motion(e, 135, 18, 150, 40, 0, 0);
  // The puffs grow from about 18 to 60 while their alpha falls to 0, so the mist spreads out as it
  // thins.
  sizes(e, 18, 8, 60, 20);
  area(e, 4, 4);
  return e;
}

Emitter spongeBubbles() {
  // Foam bubbles popping around the brush head.
  Emitter e = base(-1, 60, 0.8, 0.3);
  colors(e, {1, 1, 1, 0.95}, {0.9, 0.97, 1, 0});
  // The positive gravity lets the bubbles drift upwards, whichever way they start.
  motion(e, 90, 180, 45, 20, 0, 40);
  sizes(e, 20, 10, 30, 8);
  area(e, 26, 14);
  return e;
}

Emitter starsExplosion() {
  // A colourful star explosion for the big celebrations.
  Emitter e = base(0.3, 130, 1.5, 0.4);
  colors(e, {1, 0.8, 0.3, 1}, {1, 0.5, 0.8, 0}, 0.5);
  motion(e, 90, 360, 330, 110, 0, -220);
  sizes(e, 42, 14, 12, 6);
  area(e, 10, 10);
  e.set("rotationStart", 0).set("rotationStartVariance", 180).set("rotationEnd", 360);
  e.set("rotationEndVariance", 180);
  return e;
}

Emitter pimpleRemove() {
  // Little pink blobs popping out and falling.
  Emitter e = base(0.2, 40, 0.7, 0.2);
  colors(e, {1, 0.45, 0.55, 1}, {1, 0.8, 0.85, 0}, 0.1);
  motion(e, 90, 360, 130, 50, 0, -200);
  sizes(e, 20, 8, 6);
  area(e, 6, 6);
  return e;
}

Emitter bugBlast() {
  // A goo splat; the scene colours it per bug.
  Emitter e = base(0.2, 50, 0.8, 0.25);
  colors(e, {0.5, 0.8, 0.2, 1}, {0.8, 1, 0.6, 0});
  motion(e, 90, 360, 180, 60, 0, -260);
  sizes(e, 26, 10, 8);
  area(e, 8, 8);
  e.set("rotationStartVariance", 180).set("rotationEnd", 200);
  return e;
}

Emitter dirtCleaning() {
  // A dust puff that turns into a sparkle.
  Emitter e = base(0.3, 45, 1.0, 0.3);
  colors(e, {0.75, 0.62, 0.4, 0.9}, {1, 1, 0.85, 0}, 0.05);
  motion(e, 90, 360, 90, 35, 0, 20);
  sizes(e, 30, 10, 50, 12);
  area(e, 10, 10);
  return e;
}

Emitter confetti() {
  // Paper confetti thrown up over the patient, tumbling down again: a room is done. White, so the game
  // throws it in several bright tints at once.
  Emitter e = base(0.35, 200, 2.4, 0.5);  // about 30 pieces a burst
  colors(e, {1, 1, 1, 1}, {1, 1, 1, 0.3}, 0.08);
  motion(e, 90, 55, 440, 150, 0, -420);
  sizes(e, 44, 12, 36, 10);
  area(e, 220, 20);
  e.set("rotationStart", 0).set("rotationStartVariance", 180).set("rotationEnd", 540);
  e.set("rotationEndVariance", 360);
  return e;
}

// The names become asset names, so they must be unique across the pack, or main stops with an
// error. Recipes may share a texture, as the two star ones do.
const ParticleRecipe kRecipes[] = {
    {"Celebration_Confetti.plist", Texture::kConfetti, confetti},
    {"clean.plist", Texture::kStar, clean},
    {"sparklesBackgroundAlways.plist", Texture::kTwinkle, sparklesBackground},
    {"Marvo_Shower.plist", Texture::kDrop, shower},
    {"MouthFreshnerParticals.plist", Texture::kMist, freshener},
    {"spongeBubbles.plist", Texture::kBubble, spongeBubbles},
    {"starsExplosion.plist", Texture::kStar, starsExplosion},
    {"Pimple_Remove_Paticals.plist", Texture::kBlob, pimpleRemove},
    {"Bug_Blast.plist", Texture::kBlob, bugBlast},
    {"Dirt_Clining_Particals.plist", Texture::kDot, dirtCleaning},
};

}  // namespace

void addParticleJobs(JobList& jobs) {
  for (const ParticleRecipe& r : kRecipes) {
    // The recipe is captured by value, since the job runs after this loop has ended; copying it
    // costs two pointers and an enum.
    addJob(jobs, r.name, [r] {
      Image tex = drawTexture(r.texture);
      Asset a;
      a.name = r.name;
      a.kind = "particle";
      a.bytes = particlePlist(r.make(), textureName(r.texture), tex.png());
      return a;
    });
  }
  // The same textures as files, for loaders that look the name up first.
  const Texture all[] = {Texture::kStar,   Texture::kTwinkle, Texture::kDot,  Texture::kDrop,
                         Texture::kBubble, Texture::kMist,    Texture::kBlob, Texture::kConfetti};
  for (Texture t : all) {
    addJob(jobs, textureName(t), [t] { return drawTexture(t).asset(textureName(t)); });
  }
}

}  // namespace gen
