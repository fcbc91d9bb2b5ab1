#pragma once

// The one parameter of an analytics event; sent under the value's name (maybe with the
// stage category in front).
enum class FB_EVENT_PARAM_NAME : int {
    NONE = 0,
    location = 1,
    behavior = 2,
    move = 3,
    score = 4,
    star = 5,
    useitem = 6,
    user = 7,
    newuser = 8,
    sale = 9,
    not_sale = 10,
    playnewbie = 11,
    playuser = 12,
};

const char* FB_EVENT_PARAM_NAME_Text(FB_EVENT_PARAM_NAME value);
