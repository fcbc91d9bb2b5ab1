#pragma once

// An empty class; nothing uses it.
class aaa {
public:
    aaa() = default;
};
