// Design (`--scene Design`): the drawing studio. The child paints on a
// window-sized canvas over the picture saved when the fourth treatment scene
// was left (or a plain drawing background), picks one of 24 colours (with an
// eraser and a rainbow pen) and one of 12 brushes from sideways strips, and
// drops stickers from two sets, dragging them with one finger and pinching
// them with two. The home button and the back key lead to the title; a
// picture the child made is kept in drawings/ on the way out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/shell/navigation.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/render_texture.h"
#include "engine/platform/dump_source.h"
#include "scenes/shared/scene_of.h"
#include "scenes/studio/drawing_preparer.h"
#include "scenes/studio/rainbow.h"

namespace gw {
class MenuItemImage;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace gw
class KelScroll;
class KelScrollingMenu;

/// The studio's five strips; they refer to the strips of the studio built last (null once it is gone).
extern KelScroll* Paint1_Button_Panel_Menu;
extern KelScroll* Paint2_Button_Panel_Menu;
extern KelScroll* Brush_Button_Panel_Menu;
extern KelScroll* Buttons_Button_Panel_Menu;
extern KelScroll* Stickers_Button_Panel_Menu;

class Design : public stage::SceneOf<Design, gw::Layer>, public gw::DumpSource {
 public:
  bool init() override;
  const char* kindName() const override { return "Design"; }

  /// Home button, sticker pick, one stamp.
  void touchesBegan(const gw::TouchSet& touches) override;
  /// Paints a stroke, or drags or pinches the picked sticker.
  void touchesMoved(const gw::TouchSet& touches) override;
  /// Lets go of the sticker once every finger is up.
  void touchesEnded(const gw::TouchSet& touches) override;
  void touchesCancelled(const gw::TouchSet& touches) override;
  /// The title, without a sound.
  void keyBackClicked() override;
  /// Writes the picture ahead (see keepDrawing) once it has stood still for a moment.
  void update(float dt) override;

  // Panel handlers (the item that fired).
  void Scrolling_Menu_Touch(gw::Ref* sender);
  void Paint1_Menu_Touch(gw::Ref* sender);
  void Brush_Menu_Touch(gw::Ref* sender);
  void Buttons_Menu_Touch(gw::Ref* sender);
  void Stickers_Menu_Touch(gw::Ref* sender);
  /// Hides every strip, switches its touches off and puts it back at its start.
  void Hide_All_Panel();
  /// One step of the rainbow pen, given to the brush.
  void Change_Color_Scheduler();

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kDesign); }
  void dumpState(nlohmann::json& state) const override;

  gw::Size windowSize;
  gw::Vec2 touchPoint;
  gw::Sprite* background = nullptr;
  gw::RenderTexture* canvas = nullptr;
  gw::Sprite* brush = nullptr;
  gw::Sprite* homeButton = nullptr;
  gw::Color3B currentColor{255, 0, 0};
  bool multiColor = false;
  studio::Rainbow rainbow;
  int category = 1;
  int stickerCount = 0;
  int selectedSticker = 0;
  int touchMode = 1;
  KelScrollingMenu* categoryBar = nullptr;

 protected:
  ~Design() override;

 private:
  // Panels.
  void addPanels();
  void addColourStrips();
  /// A strip of buttons calling handler, tagged base + 1 ... base + count, from numbered files.
  KelScroll* addStrip(const char* format, int count, int tag_base, gw::SEL_MenuHandler handler);
  void showStrip(KelScroll* strip);
  /// Makes a colour button and the tinted pencil under it hop once.
  void hop(int index);
  void dropSticker(const char* format, int index);

  // Painting.
  void addBackground();
  /// One stamp of the brush at the point.
  void stamp(gw::Vec2 at);
  /// Stamps from prev to cur, stepping the rainbow pen when it is on.
  void stroke(gw::Vec2 prev, gw::Vec2 cur);
  /// Empties the canvas and sends every sticker away.
  void clearPicture();

  // Stickers.
  /// The last placed sticker whose box holds the point (0 for none).
  int stickerAt(gw::Vec2 point) const;
  gw::Sprite* sticker(int tag) const;
  /// Drags, mirrors or pinches the selected sticker for a move of the touch.
  void moveSticker(gw::Touch* touch);
  void pinchSticker(gw::Sprite* picked, gw::Touch* moving);

  void leave();
  void forget(const gw::TouchSet& touches);
  /// Writes the picture (background, canvas, stickers) as the next numbered PNG in drawings/ of the
  /// writable directory, when the child painted or placed a sticker since the studio opened or was cleared.
  void keepDrawing();
  /// The draw state of what keepDrawing writes (background, canvas, stickers); false when it has no canvas
  /// or holds something that cannot be told apart by it.
  bool pictureState(uint64_t& state) const;
  /// Draws what keepDrawing writes into a picture of the window's size (autoreleased; null + error line).
  gw::RenderTexture* drawPicture();

  /// Fingers down on the canvas, in the order they went down (each move event brings one of them).
  std::vector<gw::RefPtr<gw::Touch>> fingers_;
  /// Colour buttons and the tinted pencils under them, by index 1-24 (slot 0 unused), and where they rest.
  std::vector<gw::MenuItemImage*> colourButtons_, tintedPencils_;
  std::vector<gw::Vec2> colourRest_;
  std::vector<gw::Vec2> stamps_;  // reused by every stroke
  /// The strips this studio built, so it can let go of the process-wide handles that still name them.
  std::array<KelScroll*, 5> built_{};
  bool eraser_ = false;
  bool leaving_ = false;
  bool drawn_ = false;  // painted or a sticker placed since the build or the last clear
  studio::DrawingPreparer prepared_;
  uint64_t still_state_ = 0;                   // the picture's draw state in the last frame
  int still_frames_ = 0;                       // frames it has kept that state
  bool prepare_tried_ = false;                 // the still picture was handed to prepared_ (or could not be)
  gw::RefPtr<gw::RenderTexture> drawn_ahead_;  // the still picture, drawn, read back in the next frame
};
