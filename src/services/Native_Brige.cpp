#include "services/Native_Brige.h"

#include "engine/Settings.h"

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
    if (OnlineOverride()) return *OnlineOverride();
    return engine::Settings::GetBool("platform/online", true);
}

void Native_Brige::SetDeviceLanguage(std::string code) { DeviceLanguage() = std::move(code); }
void Native_Brige::SetOnline(bool online) { OnlineOverride() = online; }
void Native_Brige::ResetOnline() { OnlineOverride().reset(); }
