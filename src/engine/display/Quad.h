#pragma once

#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/utils/VertexData.h"

namespace engine::display {

// A coloured rectangle of four vertices (top left, top right, bottom left, bottom right), each
// with its own colour and alpha, drawn through the render state's batching.
class Quad : public DisplayObject {
  RUNTIME_CLASS
 public:
  Quad(double width, double height, uint32_t color = 0xffffff, bool premultipliedAlpha = true);

  uint32_t getVertexColor(int vertexID) const { return vertexData_->getColor(vertexID); }
  void setVertexColor(int vertexID, uint32_t color);
  double getVertexAlpha(int vertexID) const { return vertexData_->getAlpha(vertexID); }
  void setVertexAlpha(int vertexID, double alpha);
  uint32_t color() const { return getVertexColor(0); }
  void setColor(uint32_t value);
  void setAlpha(double value) override;
  bool tinted() const { return tinted_; }
  bool premultipliedAlpha() const { return vertexData_->premultipliedAlpha(); }

  virtual void copyVertexDataTo(utils::VertexData& targetData, int targetVertexID = 0);
  virtual void copyVertexDataTransformedTo(utils::VertexData& targetData, int targetVertexID = 0,
                                           const Matrix* matrix = nullptr);

  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  void render(core::RenderSupport& support, double parentAlpha) override;

 protected:
  // Called after every change of the vertex data.
  virtual void onVertexDataChanged() {}
  utils::VertexData& vertexData() { return *vertexData_; }

 private:
  bool tinted_;
  runtime::Ref<utils::VertexData> vertexData_;
};

}  // namespace engine::display
