#pragma once
#include <string>

namespace engine {

// A component that shows one named sprite at a time (a sprite renderer, a UI sprite); what
// a frame animation drives.
class SpriteHolder {
public:
    virtual ~SpriteHolder() = default;
    virtual const std::string& sprite() const = 0;
    virtual void SetSprite(std::string name) = 0;
};

} // namespace engine
