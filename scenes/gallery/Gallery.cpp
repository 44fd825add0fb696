// Gallery: building, the strip that follows the view, opening a drawing whole.
#include "scenes/gallery/Gallery.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "app/shell/design.h"
#include "app/shell/globals.h"
#include "app/shell/writable_files.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "scenes/gallery/gallery_layout.h"
#include "scenes/gallery/page_strip.h"
#include "scenes/gallery/thumbnail_maker.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/names.h"
#include "scenes/shared/sound.h"
#include "scenes/shared/stage.h"
#include "toolkit/KelButtonImage.h"
#include "toolkit/KelParticle.h"

using namespace gallery;

// Shows the kept drawings as a strip of frames and fills them with thumbnails from a maker.
// drawings_, frames_ and thumbs_ share one index, so removing a drawing means rebuilding the
// strip. While the strip exists, each update first asks for the thumbnails around the view, then
// blocks for those on screen, then hangs the finished ones in their frames. Opening a drawing
// loads its full picture over a shade and turns the strip's touches off; closing undoes both and
// drops the texture. A file that fails in the maker is logged and taken out of all three lists.
Gallery::Gallery() = default;
Gallery::~Gallery() {
  // Left with a drawing shown whole: its picture goes too.
  if (open_) gw::Director::get().textureCache().removeTextureForKey(drawings_[open_index_].path);
}

// With nothing to show it returns early: no maker is created and no update scheduled, and the
// empty frame pulses between its normal size and 4% more.
bool Gallery::init() {
  if (!gw::Layer::init()) return false;
  setTouchEnabled(true);
  setKeypadEnabled(true);

  stage::addSprite(this, kBackground, {384, 512});
  gw::Vec2 centre = design::position(384, 512);
  gw::ParticleSystem* sparkles = KelParticle::particleAdd(this, kSparkles, centre.x, centre.y);
  KelParticle::applyScaleX(sparkles, design::stretchX());
  KelParticle::applyScaleY(sparkles, design::stretchY());
  // Its z of 60 keeps the button above the shade and picture at 50, so it stays visible while a
  // drawing is open.
  backButton = stage::addSprite(this, kBackImage, kBackAt, kBackZ);

  const gw::Size window = design::windowSize();
  // The same window size goes to the maker below, so the listing and the later full check judge a
  // picture's size by one measure.
  drawings_ = listDrawings(gw::FileUtils::writablePath() + writable_files::kDrawingsFolder, window);
  if (drawings_.empty()) {
    emptyFrame = stage::addSprite(this, kEmptyImage, kEmptyAt);
    moves::run(emptyFrame, moves::forever(moves::sequence(
                               {moves::scaleTo(1.5f, 1.04f * design::stretchX(), 1.04f * design::stretchY()),
                                moves::scaleTo(1.5f, design::stretchX(), design::stretchY())})));
    return true;
  }
  maker_ = std::make_unique<ThumbnailMaker>(kThumbWidth, kThumbHeight, window, kThumbWorkers);
  buildStrip(0);
  scheduleUpdate();
  return true;
}

// Starts from nothing each time: the frames hang in the strip and the thumbnails in the frames, so
// their raw pointers are reset along with it.
void Gallery::buildStrip(int page) {
  if (strip_) strip_->removeFromParent();
  strip_ = nullptr;
  frames_.assign(drawings_.size(), nullptr);
  thumbs_.assign(drawings_.size(), nullptr);
  // -1 marks a strip with no frames shown yet. followView never computes a negative start, so it
  // cannot take the new strip for an unchanged one.
  near_from_ = near_to_ = -1;
  std::vector<gw::MenuItem*> items;
  items.reserve(drawings_.size());
  for (size_t i = 0; i < drawings_.size(); ++i) {
    gw::MenuItemImage* frame =
        KelButtonImage::imageAdd(kFrameImage, kFrameImage, this, menu_selector(Gallery::Thumbnail_Touch));
    if (!frame) return;  // the engine logged the missing picture; no strip without frames
    // The dump names a frame by its drawing's number while a tag holds it (the frame is found by its place).
    const studio::DrawingNumber number = drawings_[i].number;
    frame->setTag(number <= std::numeric_limits<int>::max() ? static_cast<int>(number)
                                                            : gw::Node::kInvalidTag);
    frame->setScale(design::stretchX(), design::stretchY());
    // Shown once near the view.
    frame->setVisible(false);
    frames_[i] = frame;
    items.push_back(frame);
  }
  // The gap stretches with the frames, so a page stays as wide as the window.
  const int gap = static_cast<int>(std::lround(kStripGap * design::stretchX()));
  strip_ = PageStrip::create(items, gap, design::position(0, kStripY), kPerPage);
  if (!strip_) return;
  addChild(strip_);
  // showPage clamps, so a page that went with a skipped drawing falls back to the last one: when 7
  // drawings become 6, page 2 becomes page 1.
  strip_->showPage(page, 0);
  // Called here too, so the new frames are visible at once instead of after the next update.
  followView();
}

// Works with two ranges of pages. At page 4 of 30 drawings the frames of pages 2 to 6 are shown
// (indices 6 to 20) and thumbnails are asked for on pages 3 to 5 (9 to 17). Between two pages,
// floor and ceil widen both ranges to cover the pair.
void Gallery::followView() {
  if (!strip_) return;
  const float at = strip_->pagePosition();
  const int first_page = static_cast<int>(std::floor(at)), last_page = static_cast<int>(std::ceil(at));
  const int last = static_cast<int>(drawings_.size()) - 1;
  const int from = std::max(0, (first_page - kKeepPages) * kPerPage);
  const int to = std::min(last, (last_page + kKeepPages + 1) * kPerPage - 1);
  if (from == near_from_ && to == near_to_) return;
  // Only frames leaving the range are touched; those staying keep their thumbnail. On a new strip
  // near_from_ is -1 and the loop does not run.
  for (int i = std::max(near_from_, 0); near_from_ >= 0 && i <= near_to_; ++i) {
    if (i >= from && i <= to) continue;
    frames_[i]->setVisible(false);
    if (thumbs_[i]) thumbs_[i]->removeFromParent();
    // Cleared so that the thumbnail is asked for again when the frame comes back.
    thumbs_[i] = nullptr;
  }
  for (int i = from; i <= to; ++i) frames_[i]->setVisible(true);
  near_from_ = from;
  near_to_ = to;

  // The page shown first, then outwards.
  std::set<studio::DrawingNumber> wanted;
  const int shown = strip_->page();
  // The extra step of distance is for a strip between pages: at 4.4 the page shown is 4, yet page
  // 6 is wanted as the neighbour of 5. The pages then come as 4, 3, 5, 6, with page 2 passed over
  // as too far.
  for (int distance = 0; distance <= kMakePages + 1; ++distance)
    for (int page : {shown - distance, shown + distance}) {
      if (page < first_page - kMakePages || page > last_page + kMakePages) continue;
      for (int i = page * kPerPage; i < (page + 1) * kPerPage; ++i) {
        // Distance 0 names the same page twice; the wanted set drops the repeat.
        if (i < 0 || i > last || wanted.count(drawings_[i].number)) continue;
        wanted.insert(drawings_[i].number);
        if (!thumbs_[i]) maker_->want(drawings_[i].number, drawings_[i].path);
      }
    }
  // Requests for pages scrolled past are withdrawn, so the workers do not spend time on them
  // before the ones in view.
  maker_->keepOnly(wanted);
}

// Looks each result up by number, not by index, since a skipped drawing earlier in the same batch
// shifts the indices and replaces the frames.
void Gallery::takeThumbnails() {
  for (ThumbnailMaker::Thumbnail& made : maker_->takeMade()) {
    auto it = std::find_if(drawings_.begin(), drawings_.end(),
                           [&](const KeptDrawing& d) { return d.number == made.number; });
    if (it == drawings_.end()) continue;
    if (made.pixels.empty()) {
      gw::logError("Gallery: skipped %s: %s", it->path.c_str(), made.problem.c_str());
      skipDrawing(made.number);
      // skipDrawing has erased the element, so the iterator must not be used after it.
      continue;
    }
    const size_t i = static_cast<size_t>(it - drawings_.begin());
    // Moved on while it was made: not needed any more.
    if (static_cast<int>(i) < near_from_ || static_cast<int>(i) > near_to_ || thumbs_[i]) continue;
    gw::RefPtr<gw::Texture2D> texture =
        gw::Texture2D::makeWithImage(gw::Director::get().renderer(), made.pixels);
    if (!texture) continue;
    texture->setName(it->path);
    gw::Sprite* thumb = gw::Sprite::createWithTexture(texture.get());
    if (!thumb) continue;
    thumb->setPosition(kThumbCentre);
    frames_[i]->addChild(thumb, 1);
    thumbs_[i] = thumb;
  }
}

void Gallery::skipDrawing(studio::DrawingNumber number) {
  auto it = std::find_if(drawings_.begin(), drawings_.end(),
                         [&](const KeptDrawing& d) { return d.number == number; });
  if (it == drawings_.end()) return;
  // Done before the erase, because closeDrawing looks the path up in drawings_.
  if (open_ == number) closeDrawing();
  // Read now, since buildStrip discards the strip that knows it.
  const int page = strip_ ? strip_->page() : 0;
  drawings_.erase(it);
  if (drawings_.empty()) {
    if (strip_) strip_->removeFromParent();
    strip_ = nullptr;
    frames_.clear();
    thumbs_.clear();
    emptyFrame = stage::addSprite(this, kEmptyImage, kEmptyAt);
    return;
  }
  // Thumbnails made for the old strip are asked for again.
  maker_->keepOnly({});
  // Fills the emptied queue in the order of the new strip. A drawing being made at this moment is
  // still known to the maker and is not queued twice.
  buildStrip(page);
  // The new strip knows nothing of a drawing still open above it, so its touches are turned off
  // again.
  if (whole_ && strip_) strip_->touchOff(true);
}

// The order matters: requests must be queued before they can be waited for, and taking comes last
// so that what was waited for is hung in its frame in this same update.
void Gallery::update(float) {
  if (!maker_) return;
  followView();
  waitForShown();
  takeThumbnails();
}

void Gallery::waitForShown() {
  if (!strip_) return;
  const float at = strip_->pagePosition();
  const int last = static_cast<int>(drawings_.size()) - 1;
  std::set<studio::DrawingNumber> shown;
  for (int i = std::max(0, static_cast<int>(std::floor(at)) * kPerPage);
       i <= std::min(last, static_cast<int>(std::ceil(at)) * kPerPage + kPerPage - 1); ++i)
    if (!thumbs_[i]) shown.insert(drawings_[i].number);
  if (!shown.empty()) maker_->waitFor(shown);
}

// The frame's place in frames_ is the drawing's index. The tag would not do, as a number too large
// for an int leaves it invalid.
void Gallery::Thumbnail_Touch(gw::Ref* sender) {
  auto* frame = dynamic_cast<gw::MenuItemImage*>(sender);
  auto it = std::find(frames_.begin(), frames_.end(), frame);
  if (it == frames_.end()) return;
  openDrawing(static_cast<size_t>(it - frames_.begin()));
}

void Gallery::openDrawing(size_t index) {
  // A thumbnail in place also means that the file has already been read and decoded once by the
  // maker.
  if (whole_ || index >= drawings_.size() || !thumbs_[index]) return;
  gw::Sprite* picture = gw::Sprite::create(drawings_[index].path);
  if (!picture) return;  // the engine logged why
  sound::effect(names::kSelectSound);
  gw::Size window = design::windowSize();
  whole_ = gw::Node::create();
  addChild(whole_, kWholeZ);
  whole_->addChild(
      gw::LayerColor::create({0, 0, 0, static_cast<uint8_t>(kShadeOpacity)}, window.width, window.height));
  gw::Size size = picture->contentSize();
  // The tighter side decides, so a picture of another shape still fits. In a 768 × 1024 window a
  // 1536 × 2048 drawing gets 0.43 from both sides.
  float fit = std::min(window.height * kWholeHeight / size.height, window.width * kWholeHeight / size.width);
  picture->setPosition(window.width / 2, window.height / 2);
  // Starts at 60% of its final size and springs up to it.
  picture->setScale(fit * 0.6f);
  moves::run(picture, moves::easeBackOut(moves::scaleTo(0.25f, fit)));
  whole_->addChild(picture);
  open_index_ = index;
  open_ = drawings_[index].number;
  // strip_ needs no check: a thumbnail, tested above, is only hung while there is a strip.
  strip_->touchOff(true);
}

void Gallery::closeDrawing() {
  if (!whole_) return;
  whole_->removeFromParent();
  whole_ = nullptr;
  // Its pixels go with it: the gallery keeps only thumbnails.
  gw::Director::get().textureCache().removeTextureForKey(drawings_[open_index_].path);
  // 0 also tells the destructor that no whole picture is left to drop.
  open_ = 0;
  if (strip_) strip_->touchOff(false);
}

// Both the button and the back key end here; the check keeps a second press from asking for
// another scene change while one is pending.
void Gallery::goBack() {
  if (gw::Director::get().sceneChangePending()) return;
  navigation::go(navigation::SceneId::kStartupScene);
}

// The back button acts as the touch begins, and only with no drawing open; otherwise the touch is
// left for touchesEnded to close the drawing.
void Gallery::touchesBegan(const gw::TouchSet& touches) {
  if (touches.empty() || whole_) return;
  gw::Vec2 p = touches.front()->location();
  if (backButton && backButton->boundingBox().containsPoint(p)) {
    sound::effect(names::kSelectSound);
    goBack();
  }
}

void Gallery::touchesEnded(const gw::TouchSet& touches) {
  // A tap anywhere, the back button too, closes the drawing shown whole.
  if (touches.empty() || !whole_) return;
  sound::effect(names::kSelectSound);
  closeDrawing();
}

void Gallery::keyBackClicked() {
  gw::Layer::keyBackClicked();
  // The back key leads home from everywhere, a drawing shown whole too (the scene goes with it).
  goBack();
}

void Gallery::dumpState(nlohmann::json& state) const {
  state["drawings"] = drawings_.size();
  state["open"] = open_;
  state["page"] = strip_ ? strip_->page() : 0;
  state["music"] = music;
}
