/*
 * Builds sound effects from arithmetic alone: oscillators, seeded noise and envelopes. A recipe
 * starts from a silent mono buffer, writes noise sample by sample or layers tones and bursts, and
 * normalises after that, since layering and filtering both change the peak. Looping recipes render
 * a little more than they keep, because makeLoop folds the tail into the start and cuts it off.
 * Fixed noise seeds make a recipe give the same samples on every run. The table at the end pairs
 * file names with recipes, which are run through its function pointers.
 */
#include "sound/effects.h"

#include <cmath>

namespace gen {

namespace {

constexpr double kTau = 2.0 * M_PI;

// The phase is f * t, not a running sum, so a caller that passes a moving f hears the slope of f *
// t. For example f = 180 - 200t sounds as 180 - 400t, a glide twice as steep as written.
double sine(double f, double t) {
  return std::sin(kTau * f * t);
}
double tri(double f, double t) {
  double x = std::fmod(f * t, 1.0);
  return 4.0 * std::fabs(x - 0.5) - 1.0;
}
// The level 0.7 gives about the same RMS as a full-scale sine (0.707), so the two can be swapped
// without a jump in loudness.
double square(double f, double t) {
  return std::fmod(f * t, 1.0) < 0.5 ? 0.7 : -0.7;
}
double saw(double f, double t) {
  return 2.0 * std::fmod(f * t, 1.0) - 1.0;
}

// Noise shaped by an envelope over [start, start + length), then coloured by a filter pass.
Pcm noiseBurst(double length, unsigned seed, double lowCut, double highCut,
               double (*env)(double t, double length)) {
  Pcm p = silence(length);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), seed) * env(t, length));
  }
  // A cutoff of zero or less skips that filter.
  if (highCut > 0) lowPass(p, highCut);
  if (lowCut > 0) highPass(p, lowCut);
  return p;
}

// Adds without clamping, so sums may pass 1 until normalize runs. Whatever reaches past the end of
// dst is dropped. Both buffers must be mono and share a rate, and start must not be negative,
// because it is cast to an unsigned index.
void mixInto(Pcm& dst, const Pcm& src, double start, double gain) {
  size_t first = static_cast<size_t>(start * dst.rate);
  for (size_t i = 0; i < src.data.size() && first + i < dst.data.size(); ++i) {
    dst.data[first + i] += static_cast<float>(src.data[i] * gain);
  }
}

// A chime note: sine with a bell overtone, quick attack, soft decay.
void bell(Pcm& p, double start, double freq, double gain, double decay = 0.35) {
  // After five decay times the envelope is down to about e^-5, or 0.7%, so stopping there is
  // inaudible.
  addTone(p, start, decay * 5, gain, [=](double t) {
    // The overtone at 2.76 times the pitch is not a whole multiple, which gives the metallic
    // colour; its extra exp(-6t) makes it die before the fundamental.
    return envAD(t, 0.004, decay) * (sine(freq, t) + 0.35 * sine(freq * 2.76, t) * std::exp(-t * 6));
  });
}

double squeak(double t, double length) {
  return envWindow(t, length, 0.02);
}
// Takes the length only to match noiseBurst's envelope signature; the burst's own length decides
// where the decay is cut.
double pluck(double t, double) {
  return envAD(t, 0.003, 0.05);
}

Pcm bagOpen() {
  // A zipper rasp followed by a soft flap.
  Pcm p = silence(0.5);
  // Ticks start 20 ms apart and last 15 ms, which leaves gaps that make the rasp. The last one
  // ends near 0.295 s, just before the flap at 0.32 s.
  for (int k = 0; k < 14; ++k) {
    double at = 0.02 + k * 0.02;
    // A seed per tick keeps the fourteen bursts from being copies of each other.
    Pcm tick = noiseBurst(0.015, 100 + k, 1500, 6000, pluck);
    mixInto(p, tick, at, 0.6);
  }
  // The pitch heard falls from 180 Hz to 180 - 400 * 0.16 = 116 Hz.
  addTone(p, 0.32, 0.16, 0.5, [](double t) { return envAD(t, 0.005, 0.04) * sine(180 - 200 * t, t); });
  normalize(p, 0.75);
  return p;
}

Pcm objectSelect() {
  Pcm p = silence(0.25);
  addTone(p, 0.0, 0.1, 0.5, [](double t) { return envAD(t, 0.002, 0.03) * tri(880, t); });
  // Enters 40 ms before the first note's slot ends, a fifth above it (1320 / 880 = 1.5).
  addTone(p, 0.06, 0.18, 0.5, [](double t) { return envAD(t, 0.002, 0.05) * tri(1320, t); });
  normalize(p, 0.7);
  fadeEdges(p);
  return p;
}

Pcm xrayPlace() {
  Pcm p = silence(0.35);
  mixInto(p, noiseBurst(0.03, 7, 800, 5000, pluck), 0, 0.8);
  // With phase 140t * exp(-4t) the pitch heard is 140 * exp(-4t) * (1 - 4t): it drops from 140 Hz
  // to zero at 0.25 s, where the envelope is already below 2%.
  addTone(p, 0.01, 0.3, 0.7,
          [](double t) { return envAD(t, 0.002, 0.06) * sine(140 * std::exp(-t * 4), t); });
  normalize(p, 0.75);
  fadeEdges(p);
  return p;
}

Pcm radiationMachine() {
  // A mains hum with a rising whine and a soft tremolo, four seconds like the timer.
  Pcm p = silence(4.2);
  addTone(p, 0, 4.2, 0.35, [](double t) {
    double tremolo = 0.8 + 0.2 * sine(3, t);
    double hum = sine(110, t) + 0.5 * sine(220, t) + 0.25 * sine(330, t);
    // Heard as 1200 + 600t / 4.2, so the whine climbs to 1800 Hz by the end, not 1500.
    double whine = 0.15 * sine(1200 + 300 * t / 4.2, t);
    // The 0.2 s window edges bring both ends to silence, so no fadeEdges is needed.
    return envWindow(t, 4.2, 0.2) * tremolo * (hum + whine);
  });
  normalize(p, 0.6);
  return p;
}

Pcm clockTicks() {
  Pcm p = silence(4.3);
  for (int k = 0; k < 8; ++k) {
    // Alternating pitches make the tick and the tock; the eight fall at 0.05 s to 3.55 s, and the
    // bell follows at 4.02 s.
    double f = (k % 2 == 0) ? 2400 : 1800;
    addTone(p, 0.05 + k * 0.5, 0.05, 0.6, [f](double t) { return envAD(t, 0.0005, 0.008) * sine(f, t); });
    mixInto(p, noiseBurst(0.01, 40 + k, 2000, 9000, pluck), 0.05 + k * 0.5, 0.25);
  }
  bell(p, 4.02, 1568, 0.5, 0.15);
  normalize(p, 0.75);
  return p;
}

Pcm skinWrapper() {
  Pcm p = silence(0.35);
  addTone(p, 0, 0.3, 0.6, [](double t) {
    double f = 500 + 700 * t / 0.3 + 40 * sine(30, t);
    return squeak(t, 0.3) * (0.6 * sine(f, t) + 0.4 * tri(f * 0.5, t));
  });
  normalize(p, 0.6);
  return p;
}

Pcm rubbing() {
  // Back-and-forth rubs: two strokes per second, loopable.
  Pcm p = silence(2.0 + 0.1);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // The squared sine repeats every 0.5 s, so the 2.0 s left after makeLoop holds four whole
    // strokes and the rhythm carries over the seam. A new stroke rate or length should keep that
    // whole number.
    double stroke = 0.35 + 0.65 * std::pow(std::fabs(std::sin(M_PI * 2 * t)), 2);
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 11) * stroke);
  }
  lowPass(p, 1800);
  highPass(p, 300);
  normalize(p, 0.6);
  makeLoop(p, 0.1);
  return p;
}

Pcm injection() {
  Pcm p = silence(1.6);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    double hiss = noise(static_cast<unsigned>(i), 21) * 0.5;
    double squeal = 0.25 * sine(900 + 60 * sine(5, t), t);
    p.data[i] = static_cast<float>(hiss + squeal);
  }
  lowPass(p, 3000);
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

Pcm dentDigging() {
  // Gritty scrapes: short noisy grains with a low crunch.
  Pcm p = silence(0.7);
  for (int k = 0; k < 9; ++k) {
    // Grains start every 70 ms and last 50 ms, with the gain falling from 0.8 to 0.4, so the
    // scraping tires out.
    mixInto(p, noiseBurst(0.05, 60 + k, 200, 2500, pluck), 0.02 + k * 0.07, 0.8 - k * 0.05);
  }
  addTone(p, 0, 0.6, 0.4, [](double t) { return envAD(t, 0.01, 0.2) * square(70 + 20 * sine(9, t), t); });
  // Filtering the finished mix also rounds off the hard edges of the square wave.
  lowPass(p, 4000);
  normalize(p, 0.75);
  fadeEdges(p);
  return p;
}

// Shared body of both vacuum sounds: seed picks the noise and pitch the motor note. The loop is
// 2.0 s long, so a pitch that is a multiple of 0.5 Hz ends on a whole cycle; 95 Hz gives 190
// cycles and 120 Hz gives 240.
Pcm vacuum(unsigned seed, double pitch) {
  Pcm p = silence(2.1);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    double roar = noise(static_cast<unsigned>(i), seed);
    double motor = 0.3 * saw(pitch, t) + 0.15 * sine(pitch * 2, t);
    p.data[i] = static_cast<float>(0.7 * roar + motor);
  }
  lowPass(p, 1400);
  highPass(p, 80);
  normalize(p, 0.55);
  makeLoop(p, 0.1);
  return p;
}

Pcm bloodVacuum() {
  Pcm p = vacuum(31, 95);
  // Wet slurps on top.
  for (int k = 0; k < 4; ++k) {
    // These go onto the finished loop. The last slurp runs from 1.65 s to 1.85 s, inside the 2.0
    // s, so none touches the seam.
    addTone(p, 0.15 + k * 0.5, 0.2, 0.25, [](double t) { return squeak(t, 0.2) * sine(300 + 900 * t, t); });
  }
  // The slurps raise the peak that vacuum had already set, so the level is set again.
  normalize(p, 0.55);
  return p;
}

Pcm creamFill() {
  Pcm p = silence(1.6);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 41) * (0.6 + 0.4 * sine(6, t)));
  }
  // Runs before the blips are added; at 2500 Hz it would otherwise thin out their 400 to 850 Hz
  // starting pitches.
  highPass(p, 2500);
  for (int k = 0; k < 6; ++k) {
    double f = 400 + 90 * k;
    addTone(p, 0.1 + k * 0.25, 0.12, 0.2,
            [f](double t) { return envAD(t, 0.002, 0.03) * sine(f + 600 * t, t); });
  }
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

Pcm shower() {
  Pcm p = silence(2.1);
  for (size_t i = 0; i < p.data.size(); ++i) {
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 51));
  }
  lowPass(p, 5000);
  highPass(p, 400);
  for (int k = 0; k < 18; ++k) {
    // Drops sit 117 ms apart. The last, at 1.989 s, rings on past 2.0 s into the tail that
    // makeLoop blends into the start, so it is not chopped at the seam.
    double at = std::fmod(k * 0.117, 2.0);
    // The remainder scatters pitches between 900 and 2299 Hz in a fixed pattern: k = 5 gives 2285,
    // k = 6 gives 1162.
    double f = 900 + (k * 277) % 1400;
    addTone(p, at, 0.05, 0.15, [f](double t) { return envAD(t, 0.001, 0.012) * sine(f * (1 + 2 * t), t); });
  }
  normalize(p, 0.5);
  makeLoop(p, 0.1);
  return p;
}

Pcm cotton() {
  Pcm p = silence(1.3);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // One wipe lasts 0.6 s, so the 1.2 s loop holds exactly two.
    double sweep = 0.3 + 0.7 * std::pow(std::sin(M_PI * t / 0.6), 2);
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 61) * sweep);
  }
  lowPass(p, 1200);
  highPass(p, 200);
  normalize(p, 0.4);
  makeLoop(p, 0.1);
  return p;
}

Pcm brushing() {
  // A soft bristle scrub: brush strokes back and forth (about three a second), each a
  // rustle of many bristle flicks, in a warm band well below the hiss of plain noise.
  Pcm p = silence(1.3);
  double flick = 0, target = 0;
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // fabs is required: pow of a negative base with the exponent 1.2 is NaN.
    double stroke = 0.25 + 0.75 * std::pow(std::fabs(std::sin(M_PI * t / 0.325)), 1.2);
    // Noise in [-1, 1) maps to a target between 0.35 and 1.0.
    if (i % 220 == 0) target = 0.35 + 0.325 * (1 + noise(static_cast<unsigned>(i / 220), 73));  // every 5 ms
    // Moves 2% of the way per sample, covering about 99% of a step within the 220 samples, so the
    // flick level changes without clicks.
    flick += (target - flick) * 0.02;
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 71) * stroke * flick);
  }
  // One pass falls by only 6 dB per octave; repeating it steepens the slope, here to about 18.
  for (int pass = 0; pass < 3; ++pass) lowPass(p, 3200);
  for (int pass = 0; pass < 2; ++pass) highPass(p, 700);
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

Pcm freshener() {
  Pcm p = silence(1.3);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // Each 0.6 s cycle sprays for 0.35 s and then rests on the faint 0.05 hiss; the 1.2 s loop
    // holds two cycles.
    double puff = std::fmod(t, 0.6) < 0.35 ? envAD(std::fmod(t, 0.6), 0.02, 0.15) : 0.0;
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 81) * (0.05 + puff));
  }
  highPass(p, 3000);
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

Pcm tongueCleaner() {
  Pcm p = silence(1.3);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // fabs keeps every stroke positive, as the odd power would otherwise turn each second one
    // negative. Three strokes of 0.4 s fill the 1.2 s loop.
    double scrape = std::pow(std::fabs(std::sin(M_PI * t / 0.4)), 3);
    double grit = noise(static_cast<unsigned>(i), 91) * 0.6 + 0.4 * saw(160 + 40 * scrape, t);
    p.data[i] = static_cast<float>(grit * (0.1 + scrape));
  }
  lowPass(p, 2500);
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

Pcm scissor() {
  Pcm p = silence(0.22);
  mixInto(p, noiseBurst(0.02, 101, 2500, 9000, pluck), 0.0, 0.9);
  // The second, longer click comes 90 ms after the first, together with a short 3200 Hz ring.
  mixInto(p, noiseBurst(0.03, 102, 2000, 8000, pluck), 0.09, 0.8);
  addTone(p, 0.09, 0.1, 0.3, [](double t) { return envAD(t, 0.001, 0.02) * sine(3200, t); });
  normalize(p, 0.7);
  fadeEdges(p);
  return p;
}

Pcm laser() {
  Pcm p = silence(1.0);
  addTone(p, 0, 1.0, 0.5, [](double t) {
    double wobble = 1200 + 250 * sine(8, t);
    return 0.6 * square(wobble, t) * 0.5 + 0.4 * sine(wobble * 1.5, t);
  });
  lowPass(p, 5000);
  normalize(p, 0.45);
  makeLoop(p, 0.05);
  return p;
}

Pcm drill() {
  Pcm p = silence(1.6);
  addTone(p, 0, 1.6, 0.5, [](double t) {
    double f = 620 + 30 * sine(11, t);
    // The factor 2.01 is slightly off the octave, so the second saw beats against the first one's
    // second harmonic, about 6 times a second at 620 Hz.
    return 0.55 * saw(f, t) + 0.3 * saw(f * 2.01, t) + 0.15 * sine(90, t);
  });
  for (size_t i = 0; i < p.data.size(); ++i)
    p.data[i] += static_cast<float>(0.08 * noise(static_cast<unsigned>(i), 111));
  lowPass(p, 4500);
  normalize(p, 0.5);
  makeLoop(p, 0.05);
  return p;
}

Pcm tubeSqueeze() {
  Pcm p = silence(1.6);
  for (int k = 0; k < 3; ++k) {
    // The last squeeze ends at 1.47 s and the first begins at 0.05 s, so the 50 ms cross-fade
    // falls in the quiet between squeezes.
    addTone(p, 0.05 + k * 0.5, 0.42, 0.5, [](double t) {
      double f = 220 + 180 * t + 30 * sine(18, t);
      return envWindow(t, 0.42, 0.05) * (0.6 * sine(f, t) + 0.3 * tri(f * 2, t));
    });
  }
  lowPass(p, 2500);
  normalize(p, 0.45);
  makeLoop(p, 0.05);
  return p;
}

Pcm germKill() {
  Pcm p = silence(0.6);
  mixInto(p, noiseBurst(0.06, 121, 300, 4000, pluck), 0, 0.9);
  // The pitch heard is 900 * exp(-5t) * (1 - 5t): it dives from 900 Hz to a standstill at 0.2 s,
  // then creeps back to little over 100 Hz while the envelope fades.
  addTone(p, 0.02, 0.5, 0.6,
          [](double t) { return envAD(t, 0.003, 0.12) * square(900 * std::exp(-t * 5), t); });
  lowPass(p, 5000);
  normalize(p, 0.7);
  fadeEdges(p);
  return p;
}

Pcm scrub() {
  Pcm p = silence(1.3);
  for (size_t i = 0; i < p.data.size(); ++i) {
    double t = static_cast<double>(i) / p.rate;
    // Six rubs of 0.2 s fill the 1.2 s loop.
    double rub = std::pow(std::fabs(std::sin(M_PI * t / 0.2)), 2);
    p.data[i] = static_cast<float>(noise(static_cast<unsigned>(i), 131) * (0.1 + rub));
  }
  lowPass(p, 3000);
  highPass(p, 600);
  normalize(p, 0.45);
  makeLoop(p, 0.1);
  return p;
}

// Binds the arguments, because a recipe is a plain function pointer without parameters.
Pcm plainVacuum() {
  return vacuum(141, 120);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each name becomes the asset's name, spelling included, and its extension selects the
// encoder.
const std::vector<SoundRecipe>& soundRecipes() {
  static const std::vector<SoundRecipe> recipes = {
      {"S_Bag Open.m4a", bagOpen},
      {"S_Object Select.m4a", objectSelect},
      {"S_X ray Place.m4a", xrayPlace},
      {"S_Radiation MAchine.m4a", radiationMachine},
      {"Clock.m4a", clockTicks},
      {"S_Skin Wraper.m4a", skinWrapper},
      {"S_Rubbing.m4a", rubbing},
      {"S_injection.m4a", injection},
      {"S_Dent Digging.m4a", dentDigging},
      {"S_Blood Vaccume.m4a", bloodVacuum},
      {"S_Cream Fill.m4a", creamFill},
      {"S_Vaccume.m4a", plainVacuum},
      {"S_Shower.m4a", shower},
      {"S_Cotton.m4a", cotton},
      {"S_Brushing.m4a", brushing},
      {"S_Mouth freshner.m4a", freshener},
      {"S_Tongue Cleaner.m4a", tongueCleaner},
      {"S_Scissor.m4a", scissor},
      {"Laser.m4a", laser},
      {"Dril.m4a", drill},
      {"ToungClener_Sound.m4a", tubeSqueeze},
      {"GermsMoveKill.mp3", germKill},
      {"scrab.mp3", scrub},
  };
  return recipes;
}

}  // namespace gen
