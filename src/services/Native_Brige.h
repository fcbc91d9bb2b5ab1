#pragma once
#include <string>

// The bridge to the phone plugin. Here it is a stand-in: the device language is what the
// command line (or a test) says, and the device is online unless the setting
// "platform/online" says false.
class Native_Brige {
public:
    Native_Brige() = delete;

    // The device's language code; empty when none was given.
    static std::string GetLanguage();
    static bool isOnline();
    // The device's country code (the setting "platform/country"); empty when unknown.
    static std::string GetCountry_ISO_3166_1();

    // The device id (the setting "platform/deviceId"; "local-device" without one).
    static std::string GetUUID();
    // Opens a web or mail address with the system's handler; without one (headless, or the
    // setting "platform/openUrls" off) the address's scheme is logged and false returned.
    static bool OpenURL(const std::string& url);

    static void SetDeviceLanguage(std::string code);
    // Overrides the setting (tests); unset, the setting decides.
    static void SetOnline(bool online);
    static void ResetOnline();
};
