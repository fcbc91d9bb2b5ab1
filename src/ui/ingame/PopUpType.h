#pragma once

// The kind of a popup being pushed: how long the popup manager waits before showing it.
enum class PopUpType : int {
    parents = 0, // 0.2 s
    child = 1,   // one frame
};
