/*
 * Wraps a maker of one asset as a job, calling it when run.
 */
#include "core/asset.h"

#include <utility>

namespace gen {

void addJob(JobList& jobs, std::string label, std::function<Asset()> make) {
  jobs.push_back(Job{std::move(label), [make = std::move(make)] { return std::vector<Asset>{make()}; }});
}

}  // namespace gen
