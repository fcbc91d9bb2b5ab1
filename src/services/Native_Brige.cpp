/*
 * Answers questions about the device from the engine settings and from two function-local statics,
 * a language code and an optional online state. The setters change only those statics, so nothing
 * is written back to the settings. Each query reads its source afresh, and a change shows in the
 * next call.
 */
#include "services/Native_Brige.h"

#include "engine/Log.h"
#include "engine/Settings.h"

#include <SDL.h>

#include <optional>

namespace {
std::string& DeviceLanguage() {
    static std::string code;
    return code;
}
std::optional<bool>& OnlineOverride() {
    static std::optional<bool> online;
    return online;
}
} // namespace

std::string Native_Brige::GetLanguage() { return DeviceLanguage(); }

std::string Native_Brige::GetCountry_ISO_3166_1() { return engine::Settings::GetString("platform/country", ""); }

bool Native_Brige::isOnline() {
    // Tests whether an override exists, not its value: after SetOnline(false) this returns false
    // even when the setting says true.
    if (OnlineOverride()) return *OnlineOverride();
    return engine::Settings::GetBool("platform/online", true);
}

void Native_Brige::SetDeviceLanguage(std::string code) { DeviceLanguage() = std::move(code); }
void Native_Brige::SetOnline(bool online) { OnlineOverride() = online; }
void Native_Brige::ResetOnline() { OnlineOverride().reset(); }

std::string Native_Brige::GetUUID() { return engine::Settings::GetString("platform/deviceId", "local-device"); }

bool Native_Brige::OpenURL(const std::string& url) {
    const std::string scheme = url.substr(0, url.find(':'));
    // SDL_OpenURL returns 0 on success; with the setting off, the && stops before SDL is called.
    if (engine::Settings::GetBool("platform/openUrls", false) && SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log("No handler opens the " + scheme + " address (" + std::to_string(url.size()) + " characters)");
    return false;
}
