#include "host/particle_viewer.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "app/shell/navigation.h"
#include "engine/nodes/layer.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/scene.h"
#include "engine/platform/director.h"
#include "engine/platform/dump_source.h"

namespace grinwell {

namespace {

class ParticleViewerLayer : public gw::Layer, public gw::DumpSource {
 public:
  ParticleViewerLayer(std::string file, bool replay) : file_(std::move(file)), replay_(replay) {}

  bool init() override {
    if (!gw::Layer::init()) return false;
    system_ = gw::ParticleSystem::create(file_);
    gw::Size win = gw::Director::get().winSize();
    system_->setPosition(win.width / 2, win.height / 2);
    addChild(system_);
    if (replay_) scheduleUpdate();
    return true;
  }

  // In a window a finished effect plays again a second later, so a burst can be looked at more than once.
  void update(float dt) override {
    if (system_->isActive() || system_->particleCount() > 0) {
      idle_ = 0;
      return;
    }
    idle_ += dt;
    if (idle_ >= 1) system_->resetSystem();
  }

  const char* sceneName() const override { return navigation::name(navigation::SceneId::kParticleViewer); }
  void dumpState(nlohmann::json& state) const override {
    state["file"] = file_;
    state["particles"] = system_ ? system_->particleCount() : 0;
  }

 private:
  std::string file_;
  bool replay_;
  float idle_ = 0;
  gw::ParticleSystem* system_ = nullptr;  // a child
};

}  // namespace

gw::Scene* createParticleViewer(const std::string& file, bool replay) {
  // A path given on the command line is relative to where the host was started.
  std::error_code ec;
  std::string path = file;
  if (std::filesystem::is_regular_file(file, ec)) path = std::filesystem::absolute(file, ec).string();
  gw::Scene* scene = gw::Scene::create();
  if (auto* layer = gw::makeAutoreleased<ParticleViewerLayer>(path, replay)) scene->addChild(layer);
  return scene;
}

void registerParticleViewer(const std::string& file, bool replay) {
  navigation::add(navigation::SceneId::kParticleViewer,
                  [file, replay] { return createParticleViewer(file, replay); });
}

}  // namespace grinwell
