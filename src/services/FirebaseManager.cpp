/*
 * Turns typed events into a name, a parameter and a value and hands them to the call sink.
 * logEvent picks the path by value type: int and text pass through LogInt and LogText, which work
 * in the stage, while float and double skip that step and carry no stage. All paths meet in Sent.
 * The session pair shares the start time and a started flag, so an end without a start sends
 * nothing.
 */
#include "services/FirebaseManager.h"

#include "board/CallSink.h"
#include "services/Native_Brige.h"
#include "shell/GameManager.h"

#include <chrono>

// These strings go out as the event names, so changing one renames the event for whoever reads it.
const char* FB_EVENT_NAME_Text(FB_EVENT_NAME value) {
    switch (value) {
    case FB_EVENT_NAME::NONE: return "NONE";
    case FB_EVENT_NAME::AD: return "AD";
    case FB_EVENT_NAME::STAGE: return "STAGE";
    case FB_EVENT_NAME::STAGE_LEVEL: return "STAGE_LEVEL";
    case FB_EVENT_NAME::PURCHASE: return "PURCHASE";
    case FB_EVENT_NAME::PLAY_TIME: return "PLAY_TIME";
    case FB_EVENT_NAME::STAGE_10_CLEAR: return "STAGE_10_CLEAR";
    case FB_EVENT_NAME::BOSS: return "BOSS";
    }
    // Reached only by a value outside the enumeration; with no default case the compiler can warn
    // when a new event lacks its text.
    return "";
}

const char* FB_EVENT_PARAM_NAME_Text(FB_EVENT_PARAM_NAME value) {
    switch (value) {
    case FB_EVENT_PARAM_NAME::NONE: return "NONE";
    case FB_EVENT_PARAM_NAME::location: return "location";
    case FB_EVENT_PARAM_NAME::behavior: return "behavior";
    case FB_EVENT_PARAM_NAME::move: return "move";
    case FB_EVENT_PARAM_NAME::score: return "score";
    case FB_EVENT_PARAM_NAME::star: return "star";
    case FB_EVENT_PARAM_NAME::useitem: return "useitem";
    case FB_EVENT_PARAM_NAME::user: return "user";
    case FB_EVENT_PARAM_NAME::newuser: return "newuser";
    case FB_EVENT_PARAM_NAME::sale: return "sale";
    case FB_EVENT_PARAM_NAME::not_sale: return "not_sale";
    case FB_EVENT_PARAM_NAME::playnewbie: return "playnewbie";
    case FB_EVENT_PARAM_NAME::playuser: return "playuser";
    }
    return "";
}

// Built on the first call and kept until the program ends, so the result is never null.
FirebaseManager* FirebaseManager::Instance() {
    static FirebaseManager instance;
    return &instance;
}

// The zeros fill up to five digits: 12 gets "000" and gives "stage_00012", 0 gives "stage_00000",
// and 12345 gets none. Callers keep negative stages out.
std::string FirebaseManager::GetCategoryStage(int stage) {
    std::string padding;
    if (stage > 9999) padding = "";
    else if (stage >= 1000) padding = "0";
    else if (stage >= 100) padding = "00";
    else if (stage >= 10) padding = "000";
    else padding = "0000";
    return "stage_" + padding + std::to_string(stage);
}

// Cheat-mode play is kept apart by the suffix; with no GameManager yet the plain name is used.
std::string FirebaseManager::EventName(FB_EVENT_NAME eventName) const {
    std::string name = FB_EVENT_NAME_Text(eventName);
    if (GameManager::Instance() && GameManager::Instance()->isCheatModeOn) name += "_test";
    return name;
}

void FirebaseManager::LogInt(FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME eventParamName, int param,
                             int stageindex) {
    const std::string category = stageindex >= 0 ? GetCategoryStage(stageindex) : std::string();
    std::string paramName = FB_EVENT_PARAM_NAME_Text(eventParamName);
    // Only these four results are counted per stage, by putting the stage into the parameter name:
    // score at stage 12 becomes "stage_00012_score". For other parameters the stage is dropped.
    switch (eventParamName) {
    case FB_EVENT_PARAM_NAME::move:
    case FB_EVENT_PARAM_NAME::score:
    case FB_EVENT_PARAM_NAME::star:
    case FB_EVENT_PARAM_NAME::useitem: paramName = category + "_" + paramName; break;
    default: break;
    }
    logEventWithParametersInt(EventName(eventName), paramName, param);
}

void FirebaseManager::LogText(FB_EVENT_NAME eventName, FB_EVENT_PARAM_NAME eventParamName,
                              const std::string& param, int stageindex) {
    const std::string category = stageindex >= 0 ? GetCategoryStage(stageindex) : std::string();
    // A behavior is filed under the stage: "retry" at stage 12 has "stage_00012" as its parameter
    // name and "retry" as its value. Other texts keep their own parameter name and get the stage
    // appended to the value, with no separator.
    if (eventParamName == FB_EVENT_PARAM_NAME::behavior)
        logEventWithParametersString(EventName(eventName), category, param);
    else
        logEventWithParametersString(EventName(eventName), FB_EVENT_PARAM_NAME_Text(eventParamName),
                                     param + category);
}

// One number field serves all kinds: int and float values both fit a double exactly, and kind
// tells the reader which type was meant. Text events leave it 0, number events leave the text
// empty.
void FirebaseManager::Sent(const std::string& name, const std::string& paramName, Kind kind,
                           const std::string& text, double number) {
    NoteCall([&] {
        ManagerCall call;
        call.manager = "FirebaseManager";
        call.name = name;
        call.text = paramName;
        call.a = static_cast<int>(kind);
        call.detail = text;
        call.number = number;
        return call;
    });
}

void FirebaseManager::logEventWithParametersString(const std::string& name, const std::string& paramName,
                                                   const std::string& paramValue) {
    Sent(name, paramName, Kind::Text, paramValue, 0);
}

void FirebaseManager::logEventWithParametersInt(const std::string& name, const std::string& paramName,
                                                int paramValue) {
    Sent(name, paramName, Kind::Int, std::string(), paramValue);
}

void FirebaseManager::logEventWithParametersFloat(const std::string& name, const std::string& paramName,
                                                  float paramValue) {
    Sent(name, paramName, Kind::Float, std::string(), paramValue);
}

void FirebaseManager::logEventWithParametersDouble(const std::string& name, const std::string& paramName,
                                                   double paramValue) {
    Sent(name, paramName, Kind::Double, std::string(), paramValue);
}

namespace {
// Whole seconds since the clock's epoch; the fraction is cut off.
long long SecondsOf(GameManager::DateTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

// Starting again before an end simply moves the start time forward, so the earlier stretch is not
// reported.
void FirebaseManager::startSessionTime() {
    if (!Native_Brige::isOnline()) return;
    sessionStarted_ = true;
    sessionStartSeconds_ = SecondsOf(GameManager::GetNetworkTime());
}

void FirebaseManager::endSessionTime() {
    // An end while offline leaves the session open, so a later end online still counts from the
    // original start.
    if (!Native_Brige::isOnline() || !sessionStarted_) return;
    // Cleared before sending, so a repeated end reports nothing twice.
    sessionStarted_ = false;
    const long long played = SecondsOf(GameManager::GetNetworkTime()) - sessionStartSeconds_;
    const bool first = GameManager::Instance() && GameManager::Instance()->m_GameData.GamePlayFirst;
    logEvent(FB_EVENT_NAME::PLAY_TIME, first ? FB_EVENT_PARAM_NAME::playnewbie : FB_EVENT_PARAM_NAME::playuser,
             static_cast<int>(played));
}

// Only sets the flag that cloudMessagingReady reports.
void FirebaseManager::initCloudMessaging() { cloudMessaging_ = true; }
