#pragma once
#include "services/FB_EVENT_NAME.h"
#include "services/FB_EVENT_PARAM_NAME.h"

#include <string>
#include <type_traits>

// The one door to the analytics service: every event is an event name and one parameter
// from the two enumerations, with the stage's category added to the parameter. A plain
// object made on first use. Until the service is wired in, every event that would be sent
// only goes to the call sink.
class FirebaseManager {
public:
    static FirebaseManager* Instance();

    // How an event's value was sent; a sent event goes to the call sink (board/CallSink.h) as
    // the event name ("STAGE", "STAGE_test" in cheat mode) in `name`, the parameter name
    // ("stage_00012_score", "user") in `text`, the kind in `a`, a text value in `detail` and
    // a number in `number`.
    enum class Kind { Int, Text, Float, Double };

    // T is int, float, double or text; a negative stage means none. Other types send nothing.
    template <class T>
    void logEvent(FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME eventParamName, const T& param,
                  int stageindex = -1) {
        if constexpr (std::is_same_v<T, int>)
            LogInt(eventName, eventParamName, param, stageindex);
        else if constexpr (std::is_same_v<T, float>)
            logEventWithParametersFloat(EventName(eventName), FB_EVENT_PARAM_NAME_Text(eventParamName), param);
        else if constexpr (std::is_same_v<T, double>)
            logEventWithParametersDouble(EventName(eventName), FB_EVENT_PARAM_NAME_Text(eventParamName), param);
        else if constexpr (std::is_convertible_v<const T&, std::string>)
            LogText(eventName, eventParamName, std::string(param), stageindex);
    }

    // Session play time: a session starts (when online) at the network time and its end
    // sends the seconds played as a PLAY_TIME event.
    void startSessionTime();
    void endSessionTime();
    // Subscribes to the push service's token and message events (a stand-in: nothing arrives).
    void initCloudMessaging();
    bool cloudMessagingReady() const { return cloudMessaging_; }

    // "stage_" and the stage padded to five digits (in full from 10000 on); "" for no stage.
    static std::string GetCategoryStage(int stage);

    void logEventWithParametersString(const std::string& name, const std::string& paramName,
                                      const std::string& paramValue);
    void logEventWithParametersInt(const std::string& name, const std::string& paramName, int paramValue);
    void logEventWithParametersFloat(const std::string& name, const std::string& paramName, float paramValue);
    void logEventWithParametersDouble(const std::string& name, const std::string& paramName, double paramValue);

private:
    FirebaseManager() = default;
    static void Sent(const std::string& name, const std::string& paramName, Kind kind, const std::string& text,
                     double number);
    bool sessionStarted_ = false;
    bool cloudMessaging_ = false;
    long long sessionStartSeconds_ = 0;
    std::string EventName(FB_EVENT_NAME eventName) const;
    void LogInt(FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME eventParamName, int param, int stageindex);
    void LogText(FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME eventParamName, const std::string& param,
                 int stageindex);
};
