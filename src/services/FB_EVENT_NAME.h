#pragma once

// Analytics events; the event sent is named exactly after the value.
enum class FB_EVENT_NAME : int {
    NONE = 0,
    AD = 1,
    STAGE = 2,
    STAGE_LEVEL = 3,
    PURCHASE = 4,
    PLAY_TIME = 5,
    STAGE_10_CLEAR = 6,
    BOSS = 7,
};

const char* FB_EVENT_NAME_Text(FB_EVENT_NAME value);
