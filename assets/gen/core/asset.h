// One generated file of the pack and the job that makes it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

using Bytes = std::vector<std::uint8_t>;

/// A finished file: its name in the pack, its kind and what the manifest says about it.
struct Asset {
  std::string name;
  std::string kind;  // "image", "sound", "particle", "font", "data"
  Bytes bytes;
  int width = 0;         // images
  int height = 0;        // images
  double seconds = 0.0;  // sounds
};

/// Makes one or more assets; jobs run on worker threads, so they share nothing mutable.
struct Job {
  std::string label;
  std::function<std::vector<Asset>()> run;
};

using JobList = std::vector<Job>;

/// Adds a job that makes exactly one asset.
void addJob(JobList& jobs, std::string label, std::function<Asset()> make);

}  // namespace gen
