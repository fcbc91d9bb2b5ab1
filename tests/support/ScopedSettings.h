#pragma once
#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace testsupport {

// Settings changed for one test (ads ready, the store's sandbox), put back when it ends.
struct ScopedSettings {
    nlohmann::json saved = engine::Settings::All();
    explicit ScopedSettings(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = saved;
        change(j);
        engine::Settings::Set(j);
    }
    ~ScopedSettings() { engine::Settings::Set(saved); }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
};

// The stand-in ad provider for one test: whether an ad is ready, and whether a shown one
// counts as watched.
struct ScopedAds : ScopedSettings {
    explicit ScopedAds(bool ready, bool watched = true)
        : ScopedSettings([ready, watched](nlohmann::json& j) {
              j["ads"]["ready"] = ready;
              j["ads"]["watched"] = watched;
          }) {}
};

} // namespace testsupport
