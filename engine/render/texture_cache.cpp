#include "engine/render/texture_cache.h"
#include "engine/base/threads.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace gw {

namespace {

/// Workers for decoding: the cores the frame thread leaves of those the game may run on, at most four.
int decodeThreads() {
  if (!kCanStartThreads) return 0;
  return std::clamp(usableCores() - 1, 1, 4);
}

/// Decoded pixels prefetches may hold at once: more than the pictures of any one room.
constexpr size_t kPrefetchBytes = size_t(32) << 20;

}  // namespace

TextureCache::TextureCache(SearchPath search_path)
    : search_path_(std::move(search_path)), decoder_(decodeThreads(), kPrefetchBytes) {}

Texture2D* TextureCache::startPrefetched(const std::string& name, const std::string& path) {
  if (!renderer_ || !renderer_->sdl()) return nullptr;
  std::shared_ptr<PictureDecoder::Job> job = takePrefetched(path);
  if (!job) return nullptr;
  RefPtr<Texture2D> texture = Texture2D::makeLoading(renderer_, job->width, job->height);
  if (!texture) return nullptr;
  texture->setName(name);
  pending_.push_back({texture, std::move(job)});
  return (textures_[name] = texture).get();
}

Texture2D* TextureCache::takeAhead(const std::string& name, const std::string& path) {
  auto it = ahead_.find(path);
  if (it == ahead_.end()) return nullptr;
  Ahead ahead = std::move(it->second);
  ahead_.erase(it);
  if (path == making_) {
    making_.clear();
    if (!makeRows(ahead, 0)) return nullptr;  // its rows could not be uploaded: loaded anew
  }
  // A file replaced since it was read is loaded anew.
  if (ahead.job->stamp != stampOf(path)) return nullptr;
  ahead.texture->setName(name);
  return (textures_[name] = std::move(ahead.texture)).get();
}

bool TextureCache::makeRows(Ahead& ahead, size_t bytes) {
  const Image& pixels = ahead.job->pixels;
  const int height = ahead.texture->height();
  const size_t row_bytes = size_t(ahead.texture->width()) * 4;
  const int rows = bytes == 0 ? height - ahead.rows : int(std::max<size_t>(1, bytes / row_bytes));
  const int count = std::min(rows, height - ahead.rows);
  if (count > 0 && !ahead.texture->uploadRows(pixels, ahead.rows, count)) {
    ahead.texture->failLoading();
    return false;
  }
  ahead.rows += count;
  if (ahead.rows < height) return false;
  ahead.texture->finishLoading(std::move(ahead.job->bands), ahead.job->opaque);
  ahead.job->pixels = {};
  return true;
}

void TextureCache::uploadPrefetchedAhead() {
  if (!renderer_ || !renderer_->sdl()) return;
  int made = 0;
  size_t bytes = 0;
  // A picture larger than a frame's share goes in rows, the share a frame, before anything else.
  if (!making_.empty()) {
    if (auto it = ahead_.find(making_); it != ahead_.end()) {
      if (!makeRows(it->second, kAheadBytesPerFrame)) {
        if (it->second.texture->isLoading()) return;  // more rows in the next frame
        ahead_.erase(it);  // its rows could not be uploaded: loaded anew when asked for
      }
      making_.clear();
      return;
    }
    making_.clear();  // gone with a list that no longer names it
  }
  for (auto it = prefetched_.begin();
       it != prefetched_.end() && made < kAheadPerFrame && bytes < kAheadBytesPerFrame;) {
    std::shared_ptr<PictureDecoder::Job>& job = it->second;
    // Only pictures decoded whole: a broken one says why when it is loaded.
    if (!job || !decoder_.isDone(*job) || !job->usable || job->pixels.empty() || !job->lines.empty()) {
      ++it;
      continue;
    }
    if (job->pixels.rgba.size() > kAheadBytesPerFrame) {
      if (made > 0) return;  // next frame, from its start
      RefPtr<Texture2D> texture = Texture2D::makeLoading(renderer_, job->pixels.width, job->pixels.height);
      if (!texture) {
        ++it;
        continue;
      }
      Ahead& ahead = ahead_[it->first] = {std::move(texture), std::move(job)};
      making_ = it->first;
      prefetched_.erase(it);
      if (makeRows(ahead, kAheadBytesPerFrame)) making_.clear();
      return;
    }
    RefPtr<Texture2D> texture = Texture2D::makeWithPixels(renderer_, job->pixels, std::move(job->bands));
    if (!texture) {
      ++it;
      continue;
    }
    texture->setOpaqueInterior(job->opaque);
    bytes += texture->byteSize();
    ++made;
    job->pixels = {};
    ahead_[it->first] = {std::move(texture), std::move(job)};
    it = prefetched_.erase(it);
  }
}

Texture2D* TextureCache::startLoading(const std::string& name, const std::string& path,
                                      std::vector<uint8_t>& bytes) {
  if (!renderer_ || !renderer_->sdl()) return nullptr;
  int w = 0, h = 0;
  if (!isWholePng(bytes.data(), bytes.size(), &w, &h)) return nullptr;
  RefPtr<Texture2D> texture = Texture2D::makeLoading(renderer_, w, h);
  if (!texture) return nullptr;
  texture->setName(name);
  pending_.push_back({texture, decoder_.start(path, std::move(bytes))});
  return (textures_[name] = texture).get();
}

void TextureCache::finish(PendingLoad& load) {
  decoder_.wait(*load.job);
  writeLines(load.job->lines);
  if (load.job->pixels.empty()) {
    load.texture->failLoading();
    // A later load tries the file again (and says why it fails).
    auto it = textures_.find(load.texture->name());
    if (it != textures_.end() && it->second == load.texture) textures_.erase(it);
  } else {
    load.texture->finishLoading(load.job->pixels, std::move(load.job->bands), load.job->opaque);
  }
  load.job.reset();
}

// The entry leaves the list whether or not it proves usable, so a rejected prefetch is not tried
// again and the caller reads the file itself. The job's other fields are looked at only once claim
// has succeeded.
std::shared_ptr<PictureDecoder::Job> TextureCache::takePrefetched(const std::string& path) {
  auto it = prefetched_.find(path);
  if (it == prefetched_.end()) return nullptr;
  std::shared_ptr<PictureDecoder::Job> job = std::move(it->second);
  prefetched_.erase(it);
  if (!job) {
    --waiting_prefetches_;
    return nullptr;
  }
  // A file replaced since it was read is loaded anew; a prefetch not started yet gains nothing.
  if (!decoder_.claim(*job) || !job->usable || job->stamp != stampOf(path)) return nullptr;
  return job;
}

void TextureCache::holdBackgroundWork(unsigned frames) {
  prefetch_hold_frames_ = std::max(prefetch_hold_frames_, frames);
  writer_.holdFor(frames);
}

void TextureCache::setRenderer(Renderer* renderer) {
  // Pictures still to be drawn are drawn on the renderer that made their textures.
  if (renderer_ && renderer != renderer_) deferred_.finish(*renderer_, writer_);
  renderer_ = renderer;
}

bool TextureCache::writeWhenDrawn(std::string path, RefPtr<Texture2D> target, DrawingRecord record) {
  if (!writer_.canWrite(path)) return false;
  deferred_.add(std::move(path), std::move(target), std::move(record));
  return true;
}

void TextureCache::waitForPicture(const std::string& path) {
  if (renderer_)
    deferred_.finish(*renderer_, writer_, path);
  else
    deferred_.drop();
  writer_.wait(path);
}

void TextureCache::frameDrawn() {
  writer_.frameDrawn();
  for (size_t n = 0; n < kReleasesPerFrame && !releasing_.empty(); ++n) {
    auto it = textures_.find(releasing_.back());
    if (it != textures_.end() && it->second->referenceCount() == 1) textures_.erase(it);
    releasing_.pop_back();
  }
  if (prefetch_hold_frames_ > 0 && --prefetch_hold_frames_ > 0) return;
  if (renderer_) deferred_.step(*renderer_, writer_);
  if (!held_prefetch_) return;
  std::vector<std::string> names = std::move(*held_prefetch_);
  held_prefetch_.reset();
  prefetch(names);
}

void TextureCache::prefetch(const std::vector<std::string>& names) {
  if (prefetch_hold_frames_ > 0) {
    held_prefetch_ = names;
    return;
  }
  if (!decoder_.hasWorkers() || !renderer_ || !renderer_->sdl()) return;
  // Cached under a name or under its full path (particle files name their pictures by path).
  std::set<std::string> cached;
  for (const auto& [name, texture] : textures_)
    if (texture->sdl()) cached.insert(search_path_(name));
  std::map<std::string, std::shared_ptr<PictureDecoder::Job>> next;
  std::map<std::string, Ahead> ahead;
  size_t waiting = 0;
  for (const std::string& name : names) {
    std::string path = search_path_(name);
    if (path.empty() || next.count(path) || ahead.count(path) || cached.count(path)) continue;
    if (auto made = ahead_.find(path); made != ahead_.end()) {
      ahead[path] = std::move(made->second);
      ahead_.erase(made);
      continue;
    }
    auto kept = prefetched_.find(path);
    if (kept != prefetched_.end() && kept->second) {
      next[path] = std::move(kept->second);
      prefetched_.erase(kept);
    } else if (pictureBusy(path)) {
      next[path] = nullptr;
      ++waiting;
    } else {
      next[path] = decoder_.prefetch(path);
    }
  }
  const std::string making = making_;
  cancelPrefetches();
  prefetched_.swap(next);
  ahead_.swap(ahead);
  if (ahead_.count(making)) making_ = making;
  waiting_prefetches_ = waiting;
}

void TextureCache::cancelPrefetches() {
  held_prefetch_.reset();
  for (const auto& [path, job] : prefetched_)
    if (job) decoder_.drop(*job);
  prefetched_.clear();
  ahead_.clear();
  making_.clear();
  waiting_prefetches_ = 0;
}

void TextureCache::startWaitingPrefetches() {
  for (auto& [path, job] : prefetched_) {
    if (job || pictureBusy(path)) continue;
    job = decoder_.prefetch(path);
    --waiting_prefetches_;
  }
}

void TextureCache::uploadFinishedLoads() {
  if (waiting_prefetches_ > 0) startWaitingPrefetches();
  if (pending_.empty()) return;
  // The walk runs over a local list while unfinished loads go back into pending_ in their old
  // order.
  std::vector<PendingLoad> loads;
  loads.swap(pending_);
  for (PendingLoad& load : loads) {
    if (decoder_.isDone(*load.job))
      finish(load);
    else
      pending_.push_back(std::move(load));
  }
}

// Only the given texture is waited for; other loads are finished along the way if their jobs are
// already done.
void TextureCache::finishLoading(Texture2D* texture) {
  if (!texture || !texture->isLoading()) return;
  std::vector<PendingLoad> loads;
  loads.swap(pending_);
  for (PendingLoad& load : loads) {
    if (load.texture.get() == texture || decoder_.isDone(*load.job))
      finish(load);
    else
      pending_.push_back(std::move(load));
  }
}

void TextureCache::finishAllLoading() {
  std::vector<PendingLoad> loads;
  loads.swap(pending_);
  for (PendingLoad& load : loads) finish(load);
}

Texture2D* TextureCache::addImage(const std::string& name) {
  if (name.empty()) {
    logError("cannot load image: empty file name");
    return nullptr;
  }
  auto it = textures_.find(name);
  if (it != textures_.end()) {
    // Loaded before there was a device (or under an earlier renderer): load again onto this one.
    if (it->second->sdl() || !renderer_ || !renderer_->sdl()) return it->second.get();
    textures_.erase(it);
  }
  std::string path = search_path_(name);
  // A picture still being written shows once it is whole (and exists at all).
  if (writer_.busy() || deferred_.pendingFor({})) waitForPicture(path);
  if (Texture2D* ahead = takeAhead(name, path)) return ahead;
  if (Texture2D* prefetched = startPrefetched(name, path)) return prefetched;
  // Read once, capped before anything is allocated; what is wrong with the file is said as it is.
  std::vector<uint8_t> bytes;
  std::string why;
  if (!readWholeFile(path, bytes, nullptr, &why)) {
    if (path == name)
      logError("cannot load image %s: %s", name.c_str(), why.c_str());
    else
      logError("cannot load image %s: %s (%s)", name.c_str(), why.c_str(), path.c_str());
    return nullptr;
  }
  if (Texture2D* loading = startLoading(name, path, bytes)) return loading;
  Image image = decodeImage(bytes.data(), bytes.size(), path);
  if (image.empty()) return nullptr;  // decodeImage logged why
  premultiplyAlpha(image);
  RefPtr<Texture2D> texture = Texture2D::makeWithImage(renderer_, image);
  if (!texture) return nullptr;
  texture->setName(name);
  return (textures_[name] = texture).get();
}

Texture2D* TextureCache::addImageData(const std::string& key, const uint8_t* data, size_t size) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second.get();
  // Embedded texture data (particle files) may be TIFF as well as PNG.
  Image image = decodeImage(data, size, key, ImageFormats::kPngOrTiff);
  if (image.empty()) return nullptr;
  premultiplyAlpha(image);
  RefPtr<Texture2D> texture = Texture2D::makeWithImage(renderer_, image);
  if (!texture) return nullptr;
  texture->setName(key);
  return (textures_[key] = texture).get();
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
  releasing_.clear();
  // Swap first: a dying texture must not find itself half-erased from the map.
  std::map<std::string, RefPtr<Texture2D>> old;
  old.swap(textures_);
}

void TextureCache::removeUnusedLater(std::vector<std::string> names) {
  // Taken from the back: the first named go first.
  releasing_.insert(releasing_.begin(), names.rbegin(), names.rend());
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference. A texture still loading has a second one in
    // pending_, so it stays.
    if (it->second->referenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(Texture2D* texture) {
  if (!texture) return;
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.get() == texture) {
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) {
  textures_.erase(name);
}

std::vector<std::string> TextureCache::textureNames() const {
  std::vector<std::string> names;
  for (const auto& [name, texture] : textures_) names.push_back(name);
  return names;
}

// Counts width × height × 4 even for textures that have no device texture, so a 1024×1024 picture
// adds 4 MB either way.
size_t TextureCache::byteSize() const {
  size_t bytes = 0;
  for (const auto& [name, texture] : textures_) bytes += texture->byteSize();
  return bytes;
}

void TextureCache::dumpCachedTextureInfo() const {
  for (const auto& [name, texture] : textures_) {
    log("TextureCache: \"%s\" rc=%u size=%dx%d mem=%zu KB", name.c_str(), texture->referenceCount(),
        texture->width(), texture->height(), texture->byteSize() / 1024);
  }
  log("TextureCache: %zu textures, %.2f MB", textures_.size(), double(byteSize()) / (1024.0 * 1024.0));
}

}  // namespace gw
