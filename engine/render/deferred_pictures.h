// DeferredPictures: pictures whose drawing was recorded in one frame
// (Renderer::startRecording) and that are drawn into their render target over
// the frames after it, about half the target's pixels a frame, then read back
// and handed to the picture writer: the frame that asks pays for the
// recording only, and no later frame for the whole picture. Waiting for one
// (finish) draws and hands over what is left of it at once. One picture at a
// time, in the order asked.
#pragma once

#include <deque>
#include <string>

#include "engine/base/ref.h"
#include "engine/render/drawing_record.h"
#include "engine/render/texture2d.h"

namespace gw {

class PictureWriter;
class Renderer;

class DeferredPictures {
 public:
  /// The share of a picture's target drawn in one frame.
  static constexpr double kShareOfTarget = 0.5;

  /// Queues the record to be drawn into target (a render target of renderer's), then written to path.
  void add(std::string path, RefPtr<Texture2D> target, DrawingRecord record);
  /// One frame's step: the next share of the oldest picture, or its read-back once it is whole.
  void step(Renderer& renderer, PictureWriter& writer);
  /// Draws, reads back and hands over now every picture for path (every one when path is empty).
  void finish(Renderer& renderer, PictureWriter& writer, const std::string& path = {});
  /// Drops every picture, one error line each (no renderer is left to draw them).
  void drop();
  /// Whether a picture for path is still to be handed over (any when path is empty).
  bool pendingFor(const std::string& path) const;

 private:
  struct Picture {
    std::string path;
    RefPtr<Texture2D> target;
    DrawingRecord record;
    size_t next = 0;  // the first call not drawn yet
  };
  /// Sends the picture's calls until about area pixels are drawn (all of them when area is negative).
  static void drawShare(Renderer& renderer, Picture& picture, double area);
  static void handOver(Renderer& renderer, PictureWriter& writer, Picture& picture);

  std::deque<Picture> pictures_;
};

}  // namespace gw
