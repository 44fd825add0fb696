// DrawingRecord: the geometry calls a renderer kept instead of sending them
// (Renderer::startRecording), in the pixels of the target they were meant
// for, with the textures they read kept alive: sent later into that target
// (Renderer::replay), they draw what they would have drawn then, whatever
// the nodes that made them do meanwhile.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/render/texture2d.h"

namespace gw {

/// One geometry call as Renderer::sendBatch takes it, and the target pixels it covers.
struct RecordedBatch {
  RefPtr<Texture2D> texture;
  BlendFunc blend;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  bool quads_only = false;
  bool opaque = false;
  double area = 0;
};

using DrawingRecord = std::vector<RecordedBatch>;

}  // namespace gw
