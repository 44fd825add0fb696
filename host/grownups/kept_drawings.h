// The kept drawings taken out by a grown-up (behind the panel's hold): on the
// desktop the drawings folder opens in the file manager, as a local file:
// address like the parents' page; in the browser the page downloads them.
#pragma once

namespace grinwell {

/// What the panel's drawings button says to a grown-up on this build.
const char* keptDrawingsCaption();
/// Opens the drawings folder (created when missing) in the file manager, or downloads the drawings in the
/// browser. Headless: only logged. A folder that cannot be made is one error line.
void showKeptDrawings(bool headless);

}  // namespace grinwell
