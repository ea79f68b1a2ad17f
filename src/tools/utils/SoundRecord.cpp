/*
 * Registers the sound record class with the runtime and binds its data fields to property names,
 * so that a field renamed or added in the class needs a matching entry here to be reachable by
 * name.
 */
#include "tools/utils/SoundRecord.h"

namespace tools::utils {

RUNTIME_DEFINE_CLASS(SoundRecord, "tools.utils::SoundRecord",
                     c.base<runtime::Object>()
                         .variable("name", &SoundRecord::name)
                         .variable("group", &SoundRecord::group)
                         .variable("playing", &SoundRecord::playing)
                         .variable("defVolume", &SoundRecord::defVolume)
                         .variable("chanel", &SoundRecord::chanel)
                         .variable("sound", &SoundRecord::sound)
                         .variable("interval", &SoundRecord::interval)
                         .variable("transform", &SoundRecord::transform))

}  // namespace tools::utils
