#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/core/Function.h"

namespace components {

// The title screen's cross-promotion banner: shows the picture the web content check decoded,
// scaled to the screen, and tells its owner whether there is one.
class MiniBanner : public platform::display::Sprite {
 public:
  // Starts the web content check (which raises without a content address).
  MiniBanner(runtime::Ref<runtime::Function> onComplete, runtime::Ref<runtime::Function> onError,
             bool autoScale = true);

  void updateBanner() { onproxyComplete(); }
  void onproxyComplete();
  void setupScale();

  bool isComplete = false;

 private:
  void onAddedToStage();

  runtime::Ref<runtime::Function> _onComplete;
  runtime::Ref<runtime::Function> _onError;
  bool _autoScale;
  runtime::Ref<platform::display::Bitmap> _bitmap;
  runtime::Ref<runtime::Function> addedListener_;
};

}  // namespace components
