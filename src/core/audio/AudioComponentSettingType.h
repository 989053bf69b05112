#pragma once

#include <cstdint>

namespace Orvane {

/// Which volume setting a sound or a widget follows. With `Other`, an id names it.
enum class AudioComponentSettingType : int32_t { Master, Bgm, Sfx, Ambient, Other };

} // namespace Orvane
