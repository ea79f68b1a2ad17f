/*
 * Registers the load results with the runtime as accessors that have a getter and no setter;
 * Loader fills the fields directly as a friend. Loader.h is included because the header only
 * declares that class.
 */
#include "platform/display/LoaderInfo.h"

#include "platform/display/Loader.h"

namespace platform::display {

RUNTIME_DEFINE_CLASS(LoaderInfo, "platform.display::LoaderInfo",
                     c.base<events::EventDispatcher>()
                         .accessor("loader", &LoaderInfo::loader)
                         .accessor("content", &LoaderInfo::content)
                         .accessor("bytesLoaded", &LoaderInfo::bytesLoaded)
                         .accessor("bytesTotal", &LoaderInfo::bytesTotal)
                         .accessor("width", &LoaderInfo::width)
                         .accessor("height", &LoaderInfo::height)
                         .accessor("contentType", &LoaderInfo::contentType))

}  // namespace platform::display
