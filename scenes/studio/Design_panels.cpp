// The studio's panels: the panel art, the home button, the five strips and the
// category bar, and what their buttons choose.
#include <cstdio>
#include <string>

#include "app/shell/design.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/director.h"
#include "engine/render/texture_cache.h"
#include "scenes/shared/moves.h"
#include "scenes/shared/sound.h"
#include "scenes/studio/Design.h"
#include "scenes/studio/studio_layout.h"
#include "toolkit/KelButtonImage.h"
#include "toolkit/KelImage.h"
#include "toolkit/KelScrollview.h"

namespace {

// The format must hold exactly one %d: numbered(kCategoryFormat, 3) gives "Mainpanel_3_paint.png".
// A name of 64 characters or more would be cut to fit the buffer.
std::string numbered(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// One image serves both button states. A null handler picks the overload without a target, which
// is how the pencil pictures are made. The result may be null, so callers check it before using
// it.
gw::MenuItemImage* stretchedButton(const std::string& file, gw::Ref* target, gw::SEL_MenuHandler handler) {
  gw::MenuItemImage* item =
      handler ? KelButtonImage::imageAdd(file, file, target, handler) : KelButtonImage::imageAdd(file, file);
  if (item) item->setScale(design::stretchX(), design::stretchY());
  return item;
}

// Gives 0 for a sender that is null or no node. The tag bases start at 100, so the handlers then
// compute a negative index, which their range checks or the default case turn away.
int tagOf(gw::Ref* sender) {
  auto* node = dynamic_cast<gw::Node*>(sender);
  return node ? node->tag() : 0;
}

gw::Vec2 stripOrigin() {
  return design::position(studio::kStripOrigin.x, studio::kStripOrigin.y);
}

}  // namespace

// Hide_All_Panel reads the five strip members, so it has to come after every strip has been made.
// A strip that could not be made stays null and is skipped there and in showStrip.
void Design::addPanels() {
  // Panel art behind the strips and the category bar.
  for (auto [file, at] : {std::pair{studio::kMainPanelImage, studio::kMainPanel},
                          std::pair{studio::kPanelDownImage, studio::kPanelDown}}) {
    gw::Sprite* panel = KelImage::imageAdd(this, file);
    gw::Vec2 p = design::position(at.x, at.y);
    KelImage::applyPosition(panel, p.x, p.y);
    if (panel)
      panel->setScale(studio::kPanelScaleX * design::stretchX(), studio::kPanelScaleY * design::stretchY());
  }

  // Home button, above everything but the strips' own touches.
  homeButton = KelImage::imageAdd(studio::kHomeImage);
  if (homeButton) {
    gw::Vec2 p = design::position(studio::kHome.x, studio::kHome.y);
    homeButton->setPosition(p);
    homeButton->setScale(design::uniform());
    addChild(homeButton, 10);
  }

  // The two colour strips.
  addColourStrips();

  // Category bar.
  std::vector<gw::MenuItem*> categories;
  for (int k = 1; k <= 5; ++k) {
    gw::MenuItemImage* item = stretchedButton(numbered(studio::kCategoryFormat, k), this,
                                              menu_selector(Design::Scrolling_Menu_Touch));
    // A button without its image leaves the row shorter, but tags follow k and not the place in
    // the row, so the others still choose their own category.
    if (!item) continue;
    item->setTag(studio::kCategoryTag + k);
    categories.push_back(item);
  }
  categoryBar = KelScrollingMenu::createWithArray(categories);
  if (categoryBar) {
    categoryBar->alignItemsHorizontally(studio::kCategoryGap);
    categoryBar->setPosition(design::position(studio::kCategoryBar.x, studio::kCategoryBar.y));
    addChild(categoryBar);
  }

  // Brushes and the two sticker sets.
  Brush_Button_Panel_Menu = addStrip(studio::kBrushFormat, studio::kBrushCount, studio::kBrushTag,
                                     menu_selector(Design::Brush_Menu_Touch));
  Buttons_Button_Panel_Menu = addStrip(studio::kButtonsFormat, studio::kStickerCount, studio::kButtonsTag,
                                       menu_selector(Design::Buttons_Menu_Touch));
  Stickers_Button_Panel_Menu = addStrip(studio::kStickersFormat, studio::kStickerCount, studio::kStickersTag,
                                        menu_selector(Design::Stickers_Menu_Touch));

  built_ = {Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu, Brush_Button_Panel_Menu,
            Buttons_Button_Panel_Menu, Stickers_Button_Panel_Menu};

  // The colours are shown first.
  Hide_All_Panel();
  showStrip(Paint1_Button_Panel_Menu);
  showStrip(Paint2_Button_Panel_Menu);
}

// Builds two strips over one another: pencil pictures below, buttons above. The three vectors are
// indexed by colour index, 1 to 24, so they have 25 entries and entry 0 stays unused.
void Design::addColourStrips() {
  colourButtons_.assign(studio::kColourCount + 1, nullptr);
  tintedPencils_.assign(studio::kColourCount + 1, nullptr);
  colourRest_.assign(studio::kColourCount + 1, {});
  std::vector<gw::MenuItem*> pencils, buttons;
  for (int i = 1; i <= studio::kColourCount; ++i) {
    const char* shown = i == studio::kEraser        ? studio::kEraserImage
                        : i == studio::kMulticolour ? studio::kMulticolourImage
                                                    : studio::kTintedPencil;
    gw::MenuItemImage* pencil = stretchedButton(shown, nullptr, nullptr);
    // Overwritten for each pencil, so after the loop it holds the last one, entry 24: {38, 43,
    // 26}.
    if (i > studio::kMulticolour) currentColor = studio::kColours[i];
    if (pencil) {
      if (i > studio::kMulticolour) pencil->setColor(studio::kColours[i]);
      // Only a picture: the buttons strip lies exactly over it and takes the touches.
      pencil->setEnabled(false);
      pencils.push_back(pencil);
    }
    // Stored even when null, so that the index stays the colour index; hop skips the null ones.
    tintedPencils_[i] = pencil;

    const char* file = i == studio::kEraser        ? studio::kEraserImage
                       : i == studio::kMulticolour ? studio::kMulticolourImage
                                                   : studio::kPencilButton;
    gw::MenuItemImage* button = stretchedButton(file, this, menu_selector(Design::Paint1_Menu_Touch));
    if (button) {
      button->setTag(studio::kColourTag + i);
      buttons.push_back(button);
    }
    colourButtons_[i] = button;
  }
  // Both strips get the same gap and origin, which is what lines each picture up with its button.
  // This one is added first, so the buttons strip lies on top.
  Paint1_Button_Panel_Menu = KelScroll::create(pencils, studio::kStripGap, stripOrigin(), SlideHorizontal);
  if (Paint1_Button_Panel_Menu) addChild(Paint1_Button_Panel_Menu);
  Paint2_Button_Panel_Menu = KelScroll::create(buttons, studio::kStripGap, stripOrigin(), SlideHorizontal);
  if (Paint2_Button_Panel_Menu) addChild(Paint2_Button_Panel_Menu);
  // The resting places are read only now that the strips hold their items. One place per index
  // serves the button and its picture, since hop puts both back there.
  for (int i = 1; i <= studio::kColourCount; ++i)
    if (colourButtons_[i]) colourRest_[i] = colourButtons_[i]->position();
}

// Makes a strip whose k-th button has tag tag_base + k, counted from 1; the handler subtracts the
// same base to get the index. Brush 7, for example, is tagged 1007. A missing image leaves out its
// button without renumbering the rest.
KelScroll* Design::addStrip(const char* format, int count, int tag_base, gw::SEL_MenuHandler handler) {
  std::vector<gw::MenuItem*> items;
  for (int k = 1; k <= count; ++k) {
    gw::MenuItemImage* item = stretchedButton(numbered(format, k), this, handler);
    if (!item) continue;
    item->setTag(tag_base + k);
    items.push_back(item);
  }
  KelScroll* strip = KelScroll::create(items, studio::kStripGap, stripOrigin(), SlideHorizontal);
  if (strip) addChild(strip);
  return strip;
}

// The strips share one origin, so a hidden one must give up its touches too, or it could answer
// taps meant for the strip that is shown.
void Design::Hide_All_Panel() {
  for (KelScroll* strip : {Paint1_Button_Panel_Menu, Paint2_Button_Panel_Menu, Brush_Button_Panel_Menu,
                           Buttons_Button_Panel_Menu, Stickers_Button_Panel_Menu}) {
    if (!strip) continue;
    strip->applyHidden(true);
    strip->touchOff(true);
    strip->resetPosition();
  }
}

// Undoes only the hiding and the touch block of Hide_All_Panel and hides nothing itself, so
// callers switching strips hide them all first.
void Design::showStrip(KelScroll* strip) {
  if (!strip) return;
  strip->applyHidden(false);
  strip->touchOff(false);
}

// A tag of 103 gives category 3. Clearing leaves the strips as they are, so the one shown before
// stays open. An unknown tag returns before the category changes, though the sound has played.
void Design::Scrolling_Menu_Touch(gw::Ref* sender) {
  sound::effect(studio::kPickSound);
  int tag = tagOf(sender);
  switch (tag - studio::kCategoryTag) {
    case studio::kColoursCategory:
      Hide_All_Panel();
      showStrip(Paint1_Button_Panel_Menu);
      showStrip(Paint2_Button_Panel_Menu);
      break;
    case studio::kBrushesCategory:
      Hide_All_Panel();
      showStrip(Brush_Button_Panel_Menu);
      break;
    case studio::kButtonsCategory:
      Hide_All_Panel();
      showStrip(Buttons_Button_Panel_Menu);
      break;
    case studio::kStickersCategory:
      Hide_All_Panel();
      showStrip(Stickers_Button_Panel_Menu);
      break;
    case studio::kClearCategory:
      clearPicture();
      break;
    default:
      return;
  }
  category = tag - studio::kCategoryTag;
}

// The index goes unchecked into the vectors, so the caller must keep it within 1 to 24. Button and
// picture make the same move, which keeps them on top of each other.
void Design::hop(int index) {
  for (gw::MenuItemImage* item : {colourButtons_[index], tintedPencils_[index]}) {
    if (!item) continue;
    // A hop still under way is cut short at its resting place, so quick taps do not walk the pencil away.
    item->stopAllActions();
    item->setPosition(colourRest_[index]);
    // The first jump takes 0.15 s and ends 25 units up; the second takes no time and brings the
    // item down by the same 25, so the hop ends where it began.
    moves::run(item,
               moves::sequence({moves::jumpBy(studio::kHopTime, {0, studio::kHopRise}, studio::kHopHeight, 1),
                                moves::jumpBy(0, {0, -studio::kHopRise}, 0, 1)}));
  }
}

// Eraser and rainbow leave currentColor alone: after pencil 3, {235, 0, 0}, picking the rainbow
// makes the first stamp red, and stroke then changes the tint after each stamp.
void Design::Paint1_Menu_Touch(gw::Ref* sender) {
  sound::effect(studio::kPickSound);
  int index = tagOf(sender) - studio::kColourTag;
  if (index < 1 || index > studio::kColourCount) return;
  hop(index);
  multiColor = index == studio::kMulticolour;
  if (index > studio::kMulticolour) currentColor = studio::kColours[index];
  brush->setColor(currentColor);
  // The blend is set on every pick, not just for the eraser, so choosing a pencil or the rainbow
  // afterwards makes the brush paint again.
  eraser_ = index == studio::kEraser;
  brush->setBlendFunc(eraser_ ? gw::BlendFunc::eraser() : gw::BlendFunc::premultiplied());
}

// The button's own image file is also the brush's stamp. If it cannot be loaded, the brush keeps
// the texture it had.
void Design::Brush_Menu_Touch(gw::Ref* sender) {
  sound::effect(studio::kPickSound);
  int index = tagOf(sender) - studio::kBrushTag;
  if (index < 1 || index > studio::kBrushCount) return;
  if (gw::Texture2D* texture =
          gw::Director::get().textureCache().addImage(numbered(studio::kBrushFormat, index)))
    brush->setTexture(texture);
}

// Tag 3004 gives index 4 and so "Category1_Clip_Art_4.png". The range is checked in dropSticker,
// for both sets.
void Design::Buttons_Menu_Touch(gw::Ref* sender) {
  sound::effect(studio::kPickSound);
  dropSticker(studio::kButtonsFormat, tagOf(sender) - studio::kButtonsTag);
}

void Design::Stickers_Menu_Touch(gw::Ref* sender) {
  sound::effect(studio::kPickSound);
  dropSticker(studio::kStickersFormat, tagOf(sender) - studio::kStickersTag);
}

// The sticker appears at getposX, getposY and glides to its resting place in half a second. Both
// sets share one run of tags.
void Design::dropSticker(const char* format, int index) {
  if (index < 1 || index > studio::kStickerCount) return;
  gw::Sprite* sticker = KelImage::imageAdd(numbered(format, index));
  if (!sticker) return;
  sticker->setPosition(getposX, getposY);
  sticker->setScale(design::stretchX(), design::stretchY());
  // Tags run on without gaps because the count grows only once a sticker exists; stickerAt and
  // clearPicture walk 0 to stickerCount - 1 and rely on that. The third sticker gets 999999 + 2 =
  // 1000001. Cleared stickers are only moved away, so their tags stay in use.
  addChild(sticker, 0, studio::kFirstStickerTag + stickerCount);
  ++stickerCount;
  drawn_ = true;
  gw::Vec2 rest = design::position(studio::kStickerRest.x, studio::kStickerRest.y);
  moves::run(sticker, moves::moveTo(studio::kStickerGlide, rest));
}
