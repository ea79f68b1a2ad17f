/*
 * Works out how a fixed design size meets a screen of another shape: one method widens the
 * engine's stage along the axis that has room to spare, the other leaves the stage alone and
 * returns a centred viewport.
 */
#include "tools/utils/ScreenUtil.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "runtime/core/Conversions.h"

namespace tools::utils {

namespace {

int integerPart(double v) {
  return runtime::toInt32(std::trunc(v));
}

engine::display::Stage& engineStage() {
  engine::core::Engine* engine = engine::core::Engine::current();
  if (!engine || !engine->stage()) runtime::throwNullReference();
  return *engine->stage();
}

}  // namespace

double ScreenUtil::zoomStretch(double stageWidth, double stageHeight, int fullScreenWidth,
                               int fullScreenHeight) {
  engine::display::Stage& stage = engineStage();
  double screenW = fullScreenWidth;
  double screenH = fullScreenHeight;
  // A screen flatter than the design keeps the design height. A 1024x768 design on 1920x1080
  // compares 0.5625 with 0.75, so the stage becomes 1365x768 and the result is 1365 / 1920, about
  // 0.71.
  if (screenH / screenW < stageHeight / stageWidth) {
    stage.setStageHeight(integerPart(stageHeight));
    stage.setStageWidth(integerPart(screenW / screenH * stageWidth / (stageWidth / stageHeight)));
    return stage.stageWidth() / screenW;
  }
  stage.setStageWidth(integerPart(stageWidth));
  stage.setStageHeight(integerPart(screenH / screenW * stageHeight * (stageWidth / stageHeight)));
  return stage.stageHeight() / screenH;
}

runtime::Ref<platform::geom::Rectangle> ScreenUtil::getLetterbox(
    double stageWidt, double stageHeight, const platform::display::Stage& stage) {
  double aspect = stageHeight / stageWidt;
  double w = stage.stageWidth();
  double h = stage.stageHeight();
  auto box = runtime::make<platform::geom::Rectangle>();
  // A 1024x768 design (aspect 0.75) on a 1920x1080 stage takes the full height, a width of 1440
  // and x = 240.
  if (aspect > h / w) {
    box->height = h;
    box->width = integerPart(h / aspect);
    box->x = integerPart((w - box->width) / 2);
  } else {
    box->width = w;
    box->height = integerPart(w * aspect);
    box->y = integerPart((h - box->height) / 2);
  }
  return box;
}

}  // namespace tools::utils
