#pragma once

#include "art/ShapeRegistry.h"

// Each adds one family of drawing functions to the registry.
namespace assetgen::art {

void addBasicShapes(ShapeRegistry& registry);  // solids, blobs, drops, spots, shadows, stars
void addMenuShapes(ShapeRegistry& registry);   // title, menu and folder pictures
void addShellShapes(ShapeRegistry& registry);  // suitcase, room, table, hands, buttons
void addToolShapes(ShapeRegistry& registry);   // the treatment tools and their tables
void addPropShapes(ShapeRegistry& registry);   // teeth, germs, bees, leaves, splinters...
void addTrayShapes(ShapeRegistry& registry);   // the free-play tray's own pictures

}  // namespace assetgen::art
