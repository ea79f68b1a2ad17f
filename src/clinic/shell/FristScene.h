#pragma once

#include "clinic/shell/PlayBut.h"
#include "clinic/shell/Services.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "runtime/core/Array.h"
#include "tween/TweenTimeline.h"

namespace clinic::shell {

// The title scene: background, suitcase, the title dropping in, a pulsing Play button, the
// grown-ups button and the cross-promotion banner, both behind the parental gate.
class FristScene : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit FristScene(const runtime::Ref<runtime::Array>& params = nullptr);
  void dispose() override;

  void ontrigered(engine::events::Event* e);
  void createForParentsScene(engine::events::Event* e);
  void onBannerCliked(platform::events::Event* e);
  void showBanner();
  void showForParents();
  void showMoreApss();
  void closeKidLock();
  void removeForParents();
  void removeMoreApp();

  // Class-wide: Play accepted or a gate/page open; the last pages opened.
  static inline bool clicked = false;
  static Services::Object& _moreAppsScene();
  static Services::Object& _forParentsScene();
  // The gate of the latest title scene.
  static Services::Object& _kidlock();

  runtime::Ref<tween::TweenTimeline> timeline;
  Services::Object miniBanner;
  Services::Object kidlock;
  runtime::Ref<engine::display::Image> back;
  runtime::Ref<engine::display::Image> lagaminas;
  runtime::Ref<engine::display::Image> title;
  runtime::Ref<PlayBut> play;
  runtime::Ref<engine::display::Button> forParentsBut;

 private:
  // The grown-ups button follows the screen's top-right corner.
  void placeCorner(engine::events::Event* e);
  void pulseStart();
  void pulseLoop();
  void pulseRestart();
  void openGate(const runtime::Ref<runtime::Function>& onCorrect);
  void gatePassed(const std::string& event, const std::string& key, const std::string& title,
                  Services::Object& page, const runtime::Ref<runtime::Function>& onClose);
  void pageClosed(Services::Object& page);
  void removeBanner();

  // Set once Play is accepted or the scene is gone: late banner callbacks are ignored then.
  bool left_ = false;
};

}  // namespace clinic::shell
