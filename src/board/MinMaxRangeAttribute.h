#pragma once

// Editor annotation of a field: the range its slider offers in the stage editor. Nothing
// reads it in the game; a type lists its annotated fields beside it for the editor, e.g.
//   static constexpr std::pair<const char*, MinMaxRangeAttribute> EditorRanges[] = {{"speed", {0, 10}}};
struct MinMaxRangeAttribute {
    constexpr MinMaxRangeAttribute(float minLimit, float maxLimit) : minLimit(minLimit), maxLimit(maxLimit) {}

    float minLimit;
    float maxLimit;
};
