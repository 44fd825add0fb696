/*
 * Draws queued recordings into their targets bit by bit and passes the pixels on, oldest picture
 * first. step() works only on the front of the queue: it calls drawShare() until next reaches the
 * end of the record, then takes the picture out and calls handOver(). finish() runs the same two
 * stages without a budget for a whole run of pictures, and drop() empties the queue with neither.
 */
#include "engine/render/deferred_pictures.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/picture_writer.h"
#include "engine/render/renderer.h"

namespace gw {

void DeferredPictures::add(std::string path, RefPtr<Texture2D> target, DrawingRecord record) {
  pictures_.push_back({std::move(path), std::move(target), std::move(record)});
}

void DeferredPictures::step(Renderer& renderer, PictureWriter& writer) {
  if (pictures_.empty()) return;
  Picture& picture = pictures_.front();
  if (picture.next < picture.record.size()) {
    // For a 1000 by 600 target the budget is 0.5 * 600000 = 300000 pixels a step.
    const double target_area =
        picture.target ? double(picture.target->width()) * picture.target->height() : 0;
    return drawShare(renderer, picture, kShareOfTarget * target_area);
  }
  // Read back in a frame of its own: the last share is drawn by then.
  Picture whole = std::move(picture);
  // The picture had to be moved out first: pop_front() destroys the element the reference names.
  pictures_.pop_front();
  handOver(renderer, writer, whole);
}

void DeferredPictures::finish(Renderer& renderer, PictureWriter& writer, const std::string& path) {
  // The ones asked before it go first, as they would have.
  auto last = pictures_.end();
  if (!path.empty()) {
    auto it =
        std::find_if(pictures_.rbegin(), pictures_.rend(), [&](const Picture& p) { return p.path == path; });
    if (it == pictures_.rend()) return;
    // base() is one past the picture found, so that picture is included: with a, b, a, c queued,
    // finishing a takes the first three and leaves c.
    last = it.base();
  }
  std::deque<Picture> due(std::make_move_iterator(pictures_.begin()), std::make_move_iterator(last));
  pictures_.erase(pictures_.begin(), last);
  for (Picture& picture : due) {
    // Goes on from next, so a half-drawn picture gets only its remaining calls.
    drawShare(renderer, picture, -1);
    handOver(renderer, writer, picture);
  }
}

void DeferredPictures::drop() {
  for (const Picture& picture : pictures_)
    logError("cannot save picture %s: the picture cannot be drawn", picture.path.c_str());
  pictures_.clear();
}

bool DeferredPictures::pendingFor(const std::string& path) const {
  if (path.empty()) return !pictures_.empty();
  return std::any_of(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.path == path; });
}

void DeferredPictures::drawShare(Renderer& renderer, Picture& picture, double area) {
  if (!picture.target || !picture.target->sdl()) return;
  Renderer::TargetScope into(renderer,
                             {picture.target->sdl(), picture.target->width(), picture.target->height()});
  const double budget = area < 0 ? std::numeric_limits<double>::infinity() : area;
  picture.next = renderer.replay(picture.record, picture.next, budget);
  picture.target->markCopyStale();
}

void DeferredPictures::handOver(Renderer& renderer, PictureWriter& writer, Picture& picture) {
  picture.record = {};  // its textures may go now
  Image pixels;
  bool read = false;
  if (picture.target && picture.target->sdl()) {
    Renderer::TargetScope into(renderer,
                               {picture.target->sdl(), picture.target->width(), picture.target->height()});
    read = renderer.readPixels(pixels);
  }
  // Also reached without a usable target, since read is then still false.
  if (!read) {
    logError("cannot save picture %s: the picture cannot be read", picture.path.c_str());
    return;
  }
  writer.write(std::move(picture.path), std::move(pixels));
}

}  // namespace gw
