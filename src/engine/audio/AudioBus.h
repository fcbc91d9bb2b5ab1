#pragma once

namespace engine {

// Which volume slider a voice follows.
enum class AudioBus { Effects, Music };

} // namespace engine
