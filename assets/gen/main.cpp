// grinwell_asset_gen: writes the default asset pack and its manifest.
//   grinwell_asset_gen --out DIR --font DejaVuSans.ttf --title-font DejaVuSans-Bold.ttf [--jobs N]
//   [--icons DIR]
// --icons also writes the application's icons (theme sizes, scalable, web) into their own folder.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/app_icon.h"
#include "core/pack.h"
#include "core/text.h"
#include "families.h"
#include "sound/encoder.h"

namespace {

// Builds the asset pack from command-line options: the fonts are loaded, job lists are filled by
// the families, worker threads run them, and the sorted results go to disk. Jobs return their
// assets in memory, so a failed job or a duplicate name ends the run before the first file is
// written. Fonts must be loaded before the workers start, because the jobs share them. The exit
// code is 2 for bad usage, 1 for a failure and 0 for success.
struct Options {
  std::string out;
  std::string icons;
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string titleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  unsigned jobs = 0;
};

// Arguments are read as key and value pairs. Only the output folder has no default, so leaving out
// --out makes this return false; an unknown key does too.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    std::string value = argv[i + 1];
    if (key == "--out") {
      o.out = value;
    } else if (key == "--icons") {
      o.icons = value;
    } else if (key == "--font") {
      o.font = value;
    } else if (key == "--title-font") {
      o.titleFont = value;
    } else if (key == "--jobs") {
      o.jobs = static_cast<unsigned>(std::stoul(value));
    } else {
      return false;
    }
  }
  return !o.out.empty() && !o.font.empty() && !o.titleFont.empty();
}

// Runs every job on a few threads; the results are sorted by name, so the output
// does not depend on which thread finished first.
std::vector<gen::Asset> runJobs(const gen::JobList& jobs, unsigned threads, bool& failed) {
  // One slot per job, sized before the threads start and never resized, so workers can store
  // results without a lock.
  std::vector<std::vector<gen::Asset>> results(jobs.size());
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  auto worker = [&] {
    // The atomic post-increment hands every index to exactly one worker; a worker stops once its
    // index reaches jobs.size().
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        results[i] = jobs[i].run();
      } catch (const std::exception& e) {
        // The lock covers both the message and the plain bool, which several failing workers may
        // set. The caller reads it after the joins.
        std::lock_guard<std::mutex> lock(errorMutex);
        std::fprintf(stderr, "ERROR: asset job %s failed: %s\n", jobs[i].label.c_str(), e.what());
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  std::vector<gen::Asset> all;
  for (auto& r : results) {
    for (auto& a : r) all.push_back(std::move(a));
  }
  std::sort(all.begin(), all.end(), [](const gen::Asset& a, const gen::Asset& b) { return a.name < b.name; });
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(
        stderr, "usage: %s --out DIR [--font REGULAR.ttf] [--title-font BOLD.ttf] [--jobs N] [--icons DIR]\n",
        argv[0]);
    return 2;
  }
  if (!gen::loadFonts(options.font, options.titleFont)) {
    std::fprintf(stderr, "ERROR: cannot load the fonts %s and %s\n", options.font.c_str(),
                 options.titleFont.c_str());
    return 1;
  }
  gen::quietEncoderLog();
  auto start = std::chrono::steady_clock::now();
  gen::JobList jobs;
  gen::addPatientJobs(jobs);
  gen::addMouthJobs(jobs);
  gen::addToolJobs(jobs);
  gen::addCloseupJobs(jobs);
  gen::addUiJobs(jobs);
  gen::addTongueJobs(jobs);
  gen::addStudioJobs(jobs);
  gen::addGalleryJobs(jobs);
  gen::addSoundJobs(jobs);
  gen::addParticleJobs(jobs);
  gen::addFontJob(jobs, options.font);

  // hardware_concurrency() may return 0 when the count is unknown; the clamp turns 0 into 2
  // threads, 4 into 4 and 16 into 8.
  unsigned threads =
      options.jobs ? options.jobs : std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  bool failed = false;
  std::vector<gen::Asset> assets = runJobs(jobs, threads, failed);
  std::vector<gen::Asset> icons;
  if (!options.icons.empty()) {
    gen::JobList iconJobs;
    gen::addAppIconJobs(iconJobs);
    // runJobs never resets failed to false, so the single check below covers both runs.
    icons = runJobs(iconJobs, threads, failed);
  }
  if (failed) return 1;

  std::set<std::string> seen;
  for (const gen::Asset& a : assets) {
    // Two assets with one name would share a path, and the later would overwrite the earlier.
    if (!seen.insert(a.name).second) {
      std::fprintf(stderr, "ERROR: asset %s is made twice\n", a.name.c_str());
      return 1;
    }
  }
  std::filesystem::create_directories(options.out);
  int written = 0;
  try {
    // writeIfChanged returns a bool, which adds 1 for a rewritten file and 0 for one left alone.
    for (const gen::Asset& a : assets) written += gen::writeIfChanged(options.out + "/" + a.name, a.bytes);
    written += gen::writeIfChanged(options.out + "/manifest.json", gen::manifestJson(assets));
    for (const gen::Asset& a : icons) {
      std::filesystem::path path = std::filesystem::path(options.icons) / a.name;
      // An icon name may contain folders, so the parent is created per icon.
      std::filesystem::create_directories(path.parent_path());
      written += gen::writeIfChanged(path.string(), a.bytes);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ERROR: %s\n", e.what());
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The written count includes the manifest, so it can exceed files plus icons by one.
  std::printf("asset pack: %zu files and %zu icons, %d written, %.1f s on %u threads\n", assets.size(),
              icons.size(), written, seconds, threads);
  return 0;
}
