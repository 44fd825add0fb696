#include "host/particle_viewer.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"

namespace grinwell {

namespace {

class ParticleViewerLayer : public gw::Layer, public gw::DumpSource {
 public:
  explicit ParticleViewerLayer(std::string file) : file_(std::move(file)) {}

  bool init() override {
    if (!gw::Layer::init()) return false;
    system_ = gw::ParticleSystem::create(file_);
    gw::Size win = gw::Director::get().winSize();
    system_->setPosition(win.width / 2, win.height / 2);
    addChild(system_);
    return true;
  }

  const char* sceneName() const override { return "ParticleViewer"; }
  void dumpState(nlohmann::json& state) const override {
    state["file"] = file_;
    state["particles"] = system_ ? system_->particleCount() : 0;
  }

 private:
  std::string file_;
  gw::ParticleSystem* system_ = nullptr;  // a child
};

}  // namespace

gw::Scene* createParticleViewer(const std::string& file) {
  // A path given on the command line is relative to where the host was started.
  std::error_code ec;
  std::string path = file;
  if (std::filesystem::is_regular_file(file, ec)) path = std::filesystem::absolute(file, ec).string();
  gw::Scene* scene = gw::Scene::create();
  if (auto* layer = gw::makeAutoreleased<ParticleViewerLayer>(path)) scene->addChild(layer);
  return scene;
}

}  // namespace grinwell
