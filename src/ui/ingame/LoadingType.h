#pragma once

// The two looks of the loading overlay.
enum class LoadingType : int {
    Circle = 0,
    Icon = 1,
};
