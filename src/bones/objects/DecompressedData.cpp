/*
 * Bundles the parts of an unpacked package and lets them go on request.
 */
#include "bones/objects/DecompressedData.h"

namespace bones::objects {

namespace {
// Turns undefined into null on construction, so an absent part looks the same as one released by
// dispose().
runtime::Value nullIfUndefined(runtime::Value v) {
  return v.isUndefined() ? runtime::Value(runtime::null) : v;
}
}  // namespace

DecompressedData::DecompressedData(runtime::Value bonesData, runtime::Value textureAtlasData,
                                   runtime::Ref<runtime::ByteArray> textureBytes)
    : bonesData(nullIfUndefined(std::move(bonesData))),
      textureAtlasData(nullIfUndefined(std::move(textureAtlasData))),
      textureBytes(std::move(textureBytes)) {}

void DecompressedData::dispose() {
  bonesData = runtime::null;
  textureAtlasData = runtime::null;
  textureBytes = nullptr;
}

}  // namespace bones::objects
