// The application's icon: the logo's tooth on a sky tile, for the desktop's icon theme and the web page.
#pragma once

#include "core/asset.h"

namespace gen {

/// The icon files under their paths relative to the icons folder: hicolor/NxN/apps/grinwell.png for the
/// theme's sizes, hicolor/scalable/apps/grinwell.svg, and web/ (icon-192, icon-512, a maskable 512 with
/// the art inside the central 80 % circle, favicon-32).
void addAppIconJobs(JobList& jobs);

}  // namespace gen
