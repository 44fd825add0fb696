// TextureCache: one texture per file name, shared by every sprite that shows
// it. The cache holds one reference per texture; removing textures only drops
// those references, so sprites keep what they show. Reachable as
// Director::get().textureCache(); textures are made on the renderer the
// Director hands it, file names found through the search path it is made with.
// It also owns the picture writer, so a picture saved in the background is
// complete before anything loads it. Pictures a scene will need soon can be
// decoded ahead (prefetch): they are kept as pixels, apart from the cached
// textures, until a load takes them or the next list replaces them; a few a
// frame are made into textures ahead too (uploadPrefetchedAhead), so the room
// that loads them does not make them all in its first frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/deferred_pictures.h"
#include "engine/render/picture_decoder.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture2d.h"

namespace gw {

class Renderer;

class TextureCache {
 public:
  /// The full path of a file name (the asset search path; empty when there is none).
  using SearchPath = std::function<std::string(const std::string& name)>;

  /// A cache finding its files through search_path.
  explicit TextureCache(SearchPath search_path);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The renderer textures are made on (not owned; null: none, textures keep only their sizes).
  void setRenderer(Renderer* renderer);

  /// The texture of an image file, loaded on first use (name resolved through the search path). Null + one
  /// error line when missing or unreadable; the cache owns the reference. With a device, a PNG that is whole
  /// (see isWholePng) comes back at once with its size while its pixels are decoded on a worker thread; they
  /// are uploaded on this thread before it is first drawn.
  Texture2D* addImage(const std::string& name);
  /// The texture decoded from image bytes in memory, cached under key (e.g. a particle file's embedded
  /// picture). Null + error line on failure.
  Texture2D* addImageData(const std::string& key, const uint8_t* data, size_t size);
  /// The cached texture of the name, or null.
  Texture2D* textureForKey(const std::string& name) const;

  /// Uploads the pictures decoded so far (returns at once); the Director calls it before each frame is drawn.
  void uploadFinishedLoads();
  /// Waits for the texture's pixels (if it is loading) and uploads them, with every other decoded picture.
  void finishLoading(Texture2D* texture);
  /// Waits for and uploads every picture being decoded.
  void finishAllLoading();
  /// Pictures still being decoded or waiting for their upload.
  size_t loadingCount() const { return pending_.size(); }

  /// Reads and decodes the named pictures on the workers ahead of use, in the order given, without making
  /// textures; addImage of one of them takes its pixels instead of decoding the file again (unless the file
  /// changed since). The list replaces the last one: what that one held and this one does not name is
  /// dropped. Pictures already cached are skipped; one being written is read once it is whole. A missing or
  /// broken file says nothing until addImage loads it. The pixels held stay within a fixed budget (the
  /// rest loads as usual). Does nothing without a device or where no threads can start.
  void prefetch(const std::vector<std::string>& names);
  /// Frames a new room's work behind the frame waits for (holdBackgroundWork): its first frames take the
  /// pictures of its flattened layers.
  static constexpr unsigned kRoomFirstFrames = 10;
  /// Prefetches asked for (only the last list is kept) and pictures queued for writing, from now until
  /// `frames` frames are drawn, wait until then: a room's first frames share the cores with no decoder or
  /// encoder. A load or a wait for a written file does not wait for the hold.
  void holdBackgroundWork(unsigned frames = kRoomFirstFrames);
  /// A frame has been drawn: one frame less to hold for; the prefetch held back, if any, starts at the last.
  void frameDrawn();
  /// Prefetches made into textures in one frame at most, and about how many bytes of them.
  static constexpr int kAheadPerFrame = 4;
  static constexpr size_t kAheadBytesPerFrame = size_t(4) << 20;
  /// Makes a few decoded prefetches into textures (at most kAheadPerFrame, about kAheadBytesPerFrame),
  /// kept apart until a load takes them; one larger than kAheadBytesPerFrame is uploaded in rows, that many
  /// bytes a frame (a load taking it meanwhile uploads the rest). The Director calls it once a frame.
  void uploadPrefetchedAhead();
  /// Drops every prefetched picture.
  void cancelPrefetches();
  /// Blocks until every prefetched picture is read and decoded.
  void waitForPrefetches() { decoder_.waitForPrefetches(); }
  /// Prefetched pictures not taken by a load yet (made into textures ahead or not).
  size_t prefetchCount() const { return prefetched_.size() + ahead_.size(); }
  /// Prefetched pictures made into textures ahead, not taken by a load yet.
  size_t aheadCount() const { return ahead_.size(); }
  /// Pictures decoded so far (loads and prefetches).
  size_t decodeCount() const { return decoder_.decodeCount(); }

  /// Drops every cached reference (textures still shown stay alive with their users).
  void removeAllTextures();
  /// Drops the textures that nothing but the cache holds.
  void removeUnusedTextures();
  /// Drops the cache's reference to the texture.
  void removeTexture(Texture2D* texture);
  /// Drops the cache's reference to the texture of the name.
  void removeTextureForKey(const std::string& name);
  /// Textures dropped in one frame at most by removeUnusedLater.
  static constexpr size_t kReleasesPerFrame = 4;
  /// Drops the textures of these names that nothing but the cache holds over the next frames, a few a
  /// frame (frameDrawn), so a switch does not free a whole room at once; one taken again meanwhile stays.
  void removeUnusedLater(std::vector<std::string> names);

  /// Number of cached textures.
  size_t textureCount() const { return textures_.size(); }
  /// The names of the cached textures, sorted.
  std::vector<std::string> textureNames() const;
  /// Device bytes of the cached textures.
  size_t byteSize() const;
  /// Writes one log line per cached texture (name, references, size, memory) and a total line.
  void dumpCachedTextureInfo() const;

  /// Writes pictures off the frame thread; a file being written is waited for before it is loaded.
  PictureWriter& pictureWriter() { return writer_; }
  /// Draws the record into target (a render target) a share a frame from the frame after the hold
  /// (holdBackgroundWork), then reads it back and writes it to path as pictureWriter().write does; what can
  /// fail now is checked now (false + error line, as write does).
  bool writeWhenDrawn(std::string path, RefPtr<Texture2D> target, DrawingRecord record);
  /// Finishes at once the pictures of path still to be drawn (all when path is empty), then waits for their
  /// writes (pictureWriter().wait).
  void waitForPicture(const std::string& path = {});
  /// Whether a picture of path is still to be drawn or written.
  bool pictureBusy(const std::string& path) const {
    return deferred_.pendingFor(path) || writer_.busyWith(path);
  }

 private:
  struct PendingLoad {
    RefPtr<Texture2D> texture;
    std::shared_ptr<PictureDecoder::Job> job;
  };
  /// A prefetch made into a texture ahead; its job (pixels let go) keeps their share of the prefetch budget.
  struct Ahead {
    RefPtr<Texture2D> texture;
    std::shared_ptr<PictureDecoder::Job> job;
    int rows = 0;  // for the one made in rows (making_): rows uploaded so far
  };
  /// Uploads about `bytes` more of the picture being made in rows (all of it when 0); true once it is whole.
  bool makeRows(Ahead& ahead, size_t bytes);
  /// The texture made ahead of the file, cached under name, or null when there is none (or the file changed).
  Texture2D* takeAhead(const std::string& name, const std::string& path);
  /// A texture loading from the prefetch of the file, or null when there is none to take.
  Texture2D* startPrefetched(const std::string& name, const std::string& path);
  /// A texture loading from the file's bytes on a worker (taken from bytes), or null (bytes left) when there
  /// is no device or they are no whole PNG.
  Texture2D* startLoading(const std::string& name, const std::string& path, std::vector<uint8_t>& bytes);
  void finish(PendingLoad& load);
  /// The prefetch of the file, read, whole and unchanged since, taken out of the list; else null.
  std::shared_ptr<PictureDecoder::Job> takePrefetched(const std::string& path);
  /// Starts the prefetches that waited for their file to be written.
  void startWaitingPrefetches();

  SearchPath search_path_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, RefPtr<Texture2D>> textures_;
  std::vector<PendingLoad> pending_;
  // By full path; a null job waits for the writer to finish its file.
  std::map<std::string, std::shared_ptr<PictureDecoder::Job>> prefetched_;
  std::map<std::string, Ahead> ahead_;  // by full path
  std::string making_;                  // the one of ahead_ being uploaded a few rows a frame, if any
  size_t waiting_prefetches_ = 0;
  unsigned prefetch_hold_frames_ = 0;   // frames prefetches still wait for (holdBackgroundWork)
  std::vector<std::string> releasing_;  // names to drop if still unused (removeUnusedLater)
  std::optional<std::vector<std::string>> held_prefetch_;
  PictureWriter writer_;
  DeferredPictures deferred_;
  PictureDecoder decoder_;  // last: its workers stop before the rest goes
};

}  // namespace gw
