/*
 * Smooths unscaled frame times and rewrites the _fps label once _Delay exceeds _DelayTime.
 */
#include "shell/tempAppInfo.h"

#include "engine/Time.h"
#include "engine/render/Label.h"

#include <cstdio>

void tempAppInfo::Update() {
    const float frame = engine::Time::unscaledDeltaTime;
    // Moves a tenth of the way to the newest frame: 20 ms followed by 30 ms gives 21 ms.
    deltaTime += (frame - deltaTime) * 0.1f;
    if (_Delay > _DelayTime) {
        if (engine::Label* label = _fps.Get()) {
            char text[64];
            const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
            std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
            label->SetText(text);
        }
        _Delay = 0;
    } else {
        _Delay += frame;
    }
}
