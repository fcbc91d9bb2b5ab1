#pragma once

// The start and end of loading, in seconds of the engine's game time.
class tempUtility {
public:
    static tempUtility& Instance();

    float startLoadingTime = 0;
    float endLoadingTime = 0;

    void setLoadingTimeStart(float t) { startLoadingTime = t; }
    void setEndLoadingTime(float t) { endLoadingTime = t; }
    float getLoadingTime() const { return endLoadingTime - startLoadingTime; }

private:
    tempUtility() = default;
};
