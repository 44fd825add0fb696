// Gallery: the kept drawings as thumbnails, newest first, three to a page on a
// strip the child drags sideways. A tap opens a drawing whole; a tap anywhere
// or the back button closes it. The back button and the back key lead to the
// title (the key from a drawing shown whole too). With no drawing kept, an empty frame with a pencil.
// Thumbnails are made off the frame thread, only for the pages near the one shown; the gallery never changes
// a drawing.
#pragma once

#include <memory>
#include <vector>

#include "app/shell/navigation.h"
#include "engine/base/geometry.h"
#include "engine/nodes/layer.h"
#include "engine/platform/dump_source.h"
#include "scenes/gallery/drawing_list.h"
#include "scenes/shared/scene_of.h"

namespace gw {
class MenuItemImage;
class Node;
class Sprite;
}  // namespace gw

namespace gallery {
class PageStrip;
class ThumbnailMaker;
}  // namespace gallery

class Gallery : public stage::SceneOf<Gallery, gw::Layer>, public gw::DumpSource {
 public:
  Gallery();
  bool init() override;

  void touchesBegan(const gw::TouchSet& touches) override;
  void touchesEnded(const gw::TouchSet& touches) override;
  void keyBackClicked() override;
  /// Takes the thumbnails made and asks for those near the page shown.
  void update(float dt) override;

  /// A thumbnail was tapped: its drawing opens whole.
  void Thumbnail_Touch(gw::Ref* sender);
  /// Shows the drawing at the index whole (nothing while its thumbnail is not there yet).
  void openDrawing(size_t index);
  /// Closes the drawing shown whole.
  void closeDrawing();

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kGallery); }
  /// {"drawings": how many are shown, "open": the number of the one shown whole (0 none), "page"}.
  void dumpState(nlohmann::json& state) const override;

 protected:
  ~Gallery() override;

 private:
  void buildStrip(int page);
  /// Shows the frames and asks for the thumbnails of the pages near the one shown; drops the rest.
  void followView();
  /// Waits for the thumbnails of the frames on screen, so a frame never shows without its drawing.
  void waitForShown();
  void takeThumbnails();
  /// Leaves out a drawing its thumbnail found unusable.
  void skipDrawing(studio::DrawingNumber number);
  void goBack();

  std::vector<gallery::KeptDrawing> drawings_;
  std::unique_ptr<gallery::ThumbnailMaker> maker_;
  gallery::PageStrip* strip_ = nullptr;
  std::vector<gw::MenuItemImage*> frames_;  // by index in drawings_
  std::vector<gw::Sprite*> thumbs_;         // by index; null while none is made
  int near_from_ = -1, near_to_ = -1;       // the frames shown, by index (inclusive)
  gw::Sprite* backButton = nullptr;
  gw::Sprite* emptyFrame = nullptr;
  gw::Node* whole_ = nullptr;  // the drawing shown whole, over its shade
  size_t open_index_ = 0;
  studio::DrawingNumber open_ = 0;  // its number, 0 for none
};
