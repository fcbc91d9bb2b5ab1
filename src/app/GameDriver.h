#pragma once
#include "engine/Math.h"
#include "engine/cli/CommandSyntax.h"
#include "engine/cli/ParsedArgs.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Application;
class Button;
} // namespace engine

class GameDriver;
class Stage;

// One scripted step of a headless run (--press, --tap, --back, ...). The driver takes the
// next action when the screen settles and calls Begin; while it answers Running, the driver
// steps a frame and calls Continue, until Done. NoButton ends the run with exit status 4.
class DriverAction {
public:
    enum class Result { Done, Running, NoButton };
    virtual ~DriverAction() = default;
    virtual Result Begin(GameDriver& driver) = 0;
    virtual Result Continue(GameDriver& driver) { return Result::Done; }
};

// An action option of the command line (repeatable, kept in order with the others): its row
// of the option table and how it makes its action from the value given. The driver's own
// are listed in GameDriver::ActionOptions(); another screen's driver action (playing a stage
// by hints, say) is one more entry there, and the command line takes it at once.
struct DriverActionOption {
    engine::cli::OptionSyntax syntax;
    std::function<std::unique_ptr<DriverAction>(const engine::cli::OptionValue& value)> make;
};

// Runs the whole game headless, frame by frame at 1/60 s, takes scripted actions when the
// screen settles and reports what the screen shows.
//
// What callers may rely on:
// - "Settled": the scene is the main scene, its start-up has ended, no stage start is on its way, no
//   popup opens or closes, no tween plays, touch is accepted, and a stage on screen waits
//   for a move (or has ended).
// - Screen pixels have their origin at the top-left corner of the game's screen (as in the
//   screenshot), x to the right and y down; --tap and the reported buttons use them.
// - Without actions Run steps exactly the frame limit; with actions it takes them in order,
//   then runs until the screen settles once more. Exit status: 0 done, 3 the frame limit
//   was reached with actions left, 4 a press found no button.
class GameDriver {
public:
    struct ButtonInfo {
        std::string name;
        float x = 0, y = 0, w = 0, h = 0;
        engine::Button* button = nullptr;
    };

    explicit GameDriver(engine::Application& app);

    static const std::vector<DriverActionOption>& ActionOptions();

    void AddAction(std::unique_ptr<DriverAction> action) { actions_.push_back(std::move(action)); }
    int Run(int frameLimit);
    int frames() const { return frames_; }
    // One frame of the game, counted (actions that run frames of their own step through it).
    // False when the application closed.
    bool Step();
    // The process kills itself after this frame, as the phone's system or a crash would end
    // it: nothing is saved on the way out (0: never).
    void SetKillFrame(int frame) { killFrame_ = frame; }

    bool Settled() const;
    // Every button a touch can reach now, top to bottom.
    std::vector<ButtonInfo> ReachableButtons() const;
    std::vector<std::string> VisibleLabels() const;
    // A touch (press and release) at a screen pixel.
    void Touch(engine::Vec2 pixel);
    void BackKey();
    engine::Application& app() { return app_; }

    nlohmann::ordered_json Report() const;
    // The popup stack, bottom first, by class name.
    static nlohmann::ordered_json PopupStack();

private:
    engine::Application& app_;
    std::vector<std::unique_ptr<DriverAction>> actions_;
    int frames_ = 0;
    int killFrame_ = 0;
    // The longest combo of the stage on screen, as the stage driver counts it.
    void NoteCombo();
    const Stage* comboStage_ = nullptr;
    int comboMax_ = 0;
};
