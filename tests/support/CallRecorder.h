#pragma once
#include "board/CallSink.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class NullAudioBackend;
}

namespace testsupport {

// Installs itself as the managers' call sink for its lifetime (the one it replaced comes back
// after it) and keeps every call in order.
class CallRecorder : public CallSink {
public:
    CallRecorder();
    ~CallRecorder() override;
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    void Note(const ManagerCall& call) override { calls.push_back(call); }
    void Clear() { calls.clear(); }

    // The calls of one manager ("EffectManager"), in order.
    std::vector<ManagerCall> Of(std::string_view manager) const;
    // The calls of one manager's operation, in order; their count; the last one or none.
    std::vector<ManagerCall> Of(std::string_view manager, std::string_view name) const;
    int Count(std::string_view manager, std::string_view name) const;
    const ManagerCall* Last(std::string_view manager, std::string_view name) const;

    std::vector<ManagerCall> calls;

private:
    CallSink* previous_;
};

// Makes the current engine's sound output the recording one and registers a short silent
// clip under every clip name the game plays and each further name given, so that the game's
// requests for them are heard.
class SoundRecorder {
public:
    explicit SoundRecorder(std::initializer_list<const char*> extraClips = {});

    // Effect clips started since the last Clear, in order (music is left out).
    std::vector<std::string> Effects() const;
    // Music tracks started since the last Clear, in order.
    std::vector<std::string> Music() const;
    bool Played(std::string_view clip) const;
    void Clear();

private:
    engine::NullAudioBackend* out_;
};

} // namespace testsupport
