/*
 * Steps the game frame by frame, feeds it scripted input and describes what is on screen. Run asks
 * Settled between frames, begins the next action when it holds, and steps on; actions inject
 * events through Touch and BackKey, or step frames themselves. Frames go through Step so that the
 * count, the kill frame and the combo record stay right. ReachableButtons serves both --press and
 * the report, which adds MatchReport's data while a stage is shown.
 */
#include "app/GameDriver.h"

#include "app/MatchReport.h"
#include "board/Board.h"
#include "board/BoardInvariants.h"
#include "board/HintMove.h"
#include "board/MatchManager.h"
#include "board/PointerDrag.h"
#include "effects/ActorTweens.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRoot.h"
#include "services/AdManager.h"
#include "services/StoreManager.h"
#include "shell/GameManager.h"
#include "shell/TableDataManager.h"
#include "shell/TimeManager.h"
#include "ui/ingame/Popup_Manager.h"
#include "ui/ingame/RewardBox.h"
#include "ui/ingame/UI_ADPresent.h"
#include "ui/ingame/UI_ThreeMatch.h"
#include "ui/meta/UI_Main.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ctime>
#include <optional>

namespace {
using engine::Vec2;
using engine::Vec3;

// Engine screen points have their origin at the bottom-left; the driver's pixels at the top-left.
Vec2 ToPixel(Vec3 screen) { return {screen.x, static_cast<float>(engine::Screen::height()) - screen.y}; }
// The same flip as ToPixel, so one undoes the other: on a screen 960 pixels high, y 100 becomes
// 860 and back.
Vec2 ToScreen(Vec2 pixel) { return {pixel.x, static_cast<float>(engine::Screen::height()) - pixel.y}; }

bool OnScreen(Vec2 pixel) {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(engine::Screen::width()) &&
           pixel.y < static_cast<float>(engine::Screen::height());
}

// What a touch at this screen point lands on: the camera drawn last first, as the input does.
engine::GameObject* PickAt(Vec2 screen) {
    const auto cameras = engine::Camera::AllEnabled();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        // Each camera maps the point to its own world position and tests only the layers in its
        // mask, so an object cannot be hit through a camera that does not show it.
        const Vec3 w = (*it)->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (engine::Collider2D* hit = engine::Physics2D::OverlapPoint({w.x, w.y}, (*it)->cullingMask))
            return &hit->gameObject();
    }
    return nullptr;
}

// Objects under a UIRoot are placed by the first enabled UI camera, everything else by the main
// camera. Callers skip an object when this gives null, because it then has no place on the screen.
engine::Camera* CameraFor(const engine::GameObject& go) {
    if (go.GetComponentInParent<engine::UIRoot>()) {
        for (engine::Camera* cam : engine::Camera::AllEnabled())
            if (cam->isUI()) return cam;
        return nullptr;
    }
    return engine::Camera::main();
}

// A true result also promises that MatchManager::Instance() and its m_CSD are set; callers
// dereference the manager on the strength of it.
bool StageOnScreen(const GameManager& gm) {
    const GAMESTATE s = gm.GetGameState();
    return (s == GAMESTATE::ThreeMatch || s == GAMESTATE::PVP) && MatchManager::Instance() &&
           MatchManager::Instance()->m_CSD;
}

// ---- the driver's own actions ----------------------------------------------------------------

class PressAction : public DriverAction {
public:
    explicit PressAction(std::string name) : name_(std::move(name)) {}
    Result Begin(GameDriver& driver) override {
        // The list runs top to bottom, then left to right, so among buttons of the same name the
        // topmost is pressed.
        for (const auto& b : driver.ReachableButtons())
            if (b.name == name_) {
                // The middle of the rounded rectangle lies within a pixel of the centre that
                // ReachableButtons tested: x 100 and w 80 give 140.
                driver.Touch({b.x + b.w * 0.5f, b.y + b.h * 0.5f});
                return Result::Done;
            }
        // There is no second try: Begin is called on a settled screen, so a name not found now
        // ends the run.
        return Result::NoButton;
    }

private:
    std::string name_;
};

class TapAction : public DriverAction {
public:
    explicit TapAction(Vec2 pixel) : pixel_(pixel) {}
    Result Begin(GameDriver& driver) override {
        driver.Touch(pixel_);
        return Result::Done;
    }

private:
    Vec2 pixel_;
};

class BackAction : public DriverAction {
public:
    Result Begin(GameDriver& driver) override {
        driver.BackKey();
        return Result::Done;
    }
};

// Plays the stage on screen by the hint's moves, each as a finger drags it, until the stage
// ends (cleared after its bonus time, or failed). Nothing to do without a stage.
class AutoAction : public DriverAction {
public:
    Result Begin(GameDriver& driver) override { return Continue(driver); }
    Result Continue(GameDriver& driver) override {
        const GameManager* gm = GameManager::Instance();
        if (!gm || !StageOnScreen(*gm)) return Result::Done;
        MatchManager& m = *MatchManager::Instance();
        if (m.m_MatchState == MatchState::GameClear || m.m_MatchState == MatchState::GameFail) return Result::Done;
        // A drag is started only while the board waits for a move, no popup is up and touch is
        // accepted. In other frames Running hands control back to Run, which steps one frame and
        // asks again.
        const bool waiting = m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait &&
                             !m.IsSwitching() && Popup_Manager::INSTANCE()->popup_stack.empty() && gm->m_isTouch;
        if (!waiting) return Result::Running;
        // The drag steps frames of its own through the driver, so they are counted and can pass
        // the frame limit, which Run checks only between calls. Without a hint nothing is moved
        // and the next frame looks again.
        if (const std::optional<HintMove> hint = HintMove::Find(m))
            PointerDrag(*hint->from, *hint->to, [&driver] { driver.Step(); });
        return Result::Running;
    }
};

} // namespace

GameDriver::GameDriver(engine::Application& app) : app_(app) {}

// One table serves two readers: GameCommandSyntax copies the syntax rows for the parser, and
// GameCommand matches names to call make.
const std::vector<DriverActionOption>& GameDriver::ActionOptions() {
    using engine::cli::ArgKind;
    static const std::vector<DriverActionOption> options = {
        {{.name = "--press", .kind = ArgKind::Text, .value = "NAME",
          .help = "headless: press the button named NAME when the screen next settles (exit 4 when none is)",
          .action = true},
         [](const engine::cli::OptionValue& v) { return std::make_unique<PressAction>(v.text); }},
        {{.name = "--tap", .kind = ArgKind::Numbers, .value = "X,Y",
          .help = "headless: a touch at screen pixel (X, Y), origin top-left, when the screen next settles",
          .max = 8192, .count = 2, .action = true},
         [](const engine::cli::OptionValue& v) {
             return std::make_unique<TapAction>(Vec2{static_cast<float>(v.number(0)), static_cast<float>(v.number(1))});
         }},
        {{.name = "--back", .help = "headless: the back key (Escape) when the screen next settles", .action = true},
         [](const engine::cli::OptionValue&) { return std::make_unique<BackAction>(); }},
        {{.name = "--auto",
          .help = "headless: play the stage on screen by the hint's moves until it is cleared or failed",
          .action = true},
         [](const engine::cli::OptionValue&) { return std::make_unique<AutoAction>(); }},
    };
    return options;
}

bool GameDriver::Settled() const {
    if (engine::Engine::Current().scene().name() != "Threematch") return false;
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->m_CrruntUI || gm->isLoading() || gm->isStarting() || !gm->m_isTouch) return false;
    // The ad balloon drifts across the stage for 23 s and waits for nobody.
    const MatchManager* match = MatchManager::Instance();
    const RewardBox* balloon = match ? match->RewardBox.Get() : nullptr;
    const int balloonTweens = balloon && engine::Tweens::IsTweening(balloon, true) ? 1 : 0;
    // Nor do the map's and the stage screen's decorations, which move while they are shown.
    if (engine::Tweens::TotalPlayingTweens() > balloonTweens + ActorTweens::PlayingCount()) return false;
    if (AdManager::Instance()->IsAdPlaying) return false;
    // A purchase, a running move count and a reward being given each hold the next action back. An
    // absent store, stage screen or ad panel counts as idle.
    if (const StoreManager* store = StoreManager::Live(); store && store->IsPurchasing()) return false;
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance(); ui && ui->CountingMoves()) return false;
    if (UI_ThreeMatch* ui = UI_ThreeMatch::Instance())
        if (const UI_ADPresent* present = ui->ADPresent(); present && present->IsRewarding()) return false;
    const Popup_Manager* pm = Popup_Manager::INSTANCE();
    // Asked before the stack and the board: under a resting popup the board need not be waiting
    // for a move.
    if (pm->FrontmostAtRest()) return true; // a popup waits for the player
    if (!pm->popup_stack.empty()) return false; // one is opening or closing
    if (StageOnScreen(*gm)) {
        const MatchManager& m = *MatchManager::Instance();
        const bool ended = m.m_MatchState == MatchState::GameClear || m.m_MatchState == MatchState::GameFail;
        const bool waiting = m.m_MatchState == MatchState::Playing && m.m_Step && m.m_StepType == StepType::Wait &&
                             !m.IsSwitching();
        // An ended stage counts as settled too; otherwise a script could not go on once the stage
        // is cleared or failed.
        if (!ended && !waiting) return false;
    }
    return true;
}

// A button is listed when it and its collider are active and a touch at the collider's centre
// would land on it. One whose centre is covered is left out even if its edges show.
std::vector<GameDriver::ButtonInfo> GameDriver::ReachableButtons() const {
    std::vector<ButtonInfo> out;
    for (engine::Button* button : engine::Engine::Current().scene().FindObjectsOfType<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->isEnabled()) continue;
        engine::GameObject& go = button->gameObject();
        const engine::Collider2D* collider = go.GetComponent<engine::Collider2D>();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        const engine::Camera* cam = CameraFor(go);
        if (!cam) continue;
        const auto shape = collider->Shape();
        const Vec2 centre = ToPixel(cam->WorldToScreenPoint({shape.center.x, shape.center.y, 0}));
        if (!OnScreen(centre) || PickAt(ToScreen(centre)) != &go) continue;
        // Half the upright box around the shape. For a turned box the parts of both half axes add
        // up: half axes (0, 40) and (-10, 0) give 10 by 40.
        const Vec2 half = shape.circle ? Vec2{shape.radius, shape.radius}
                                       : Vec2{std::fabs(shape.halfX.x) + std::fabs(shape.halfY.x),
                                              std::fabs(shape.halfX.y) + std::fabs(shape.halfY.y)};
        // World y grows upward and pixel y downward, so adding half.y gives the top-left corner
        // and subtracting it the bottom-right, which keeps width and height from going negative.
        const Vec2 a = ToPixel(cam->WorldToScreenPoint({shape.center.x - half.x, shape.center.y + half.y, 0}));
        const Vec2 b = ToPixel(cam->WorldToScreenPoint({shape.center.x + half.x, shape.center.y - half.y, 0}));
        out.push_back({go.name(), std::round(a.x), std::round(a.y), std::round(b.x - a.x), std::round(b.y - a.y), button});
    }
    // Compares the rounded positions, so tops at 99.8 and 100.2 both count as 100 and are ordered
    // by x.
    std::stable_sort(out.begin(), out.end(), [](const ButtonInfo& l, const ButtonInfo& r) {
        return l.y != r.y ? l.y < r.y : l.x < r.x;
    });
    return out;
}

// A label counts as visible when its own position is on the screen and its text is not empty.
// Unlike for buttons, nothing is tested for being in front, so a label under a popup is listed as
// well.
std::vector<std::string> GameDriver::VisibleLabels() const {
    struct Placed {
        Vec2 at;
        std::string text;
    };
    std::vector<Placed> placed;
    for (engine::Label* label : engine::Engine::Current().scene().FindObjectsOfType<engine::Label>()) {
        if (!label->isActiveAndEnabled() || label->text().empty()) continue;
        const engine::Camera* cam = CameraFor(label->gameObject());
        if (!cam) continue;
        const Vec2 at = ToPixel(cam->WorldToScreenPoint(label->transform().position()));
        if (!OnScreen(at)) continue;
        placed.push_back({at, label->text()});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& l, const Placed& r) {
        return l.at.y != r.at.y ? l.at.y < r.at.y : l.at.x < r.at.x;
    });
    std::vector<std::string> out;
    for (auto& p : placed) out.push_back(std::move(p.text));
    return out;
}

void GameDriver::Touch(Vec2 pixel) {
    engine::InputEvent down;
    down.type = engine::InputEventType::PointerDown;
    down.position = ToScreen(pixel);
    // The release copies the position, and no frame runs between the two, so this is a tap and not
    // a drag.
    engine::InputEvent up = down;
    up.type = engine::InputEventType::PointerUp;
    app_.InjectEvent(down);
    app_.InjectEvent(up);
}

void GameDriver::BackKey() {
    engine::InputEvent down;
    down.type = engine::InputEventType::KeyDown;
    down.key = engine::Key::Back;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::KeyUp;
    app_.InjectEvent(down);
    app_.InjectEvent(up);
}

// Each turn makes at most one call into an action and then steps a frame, so injected input gets
// at least one frame before Settled is asked for the next action.
int GameDriver::Run(int frameLimit) {
    size_t next = 0;
    DriverAction* current = nullptr;
    const bool scripted = !actions_.empty();
    while (frames_ < frameLimit) {
        if (current) {
            const auto r = current->Continue(*this);
            if (r == DriverAction::Result::NoButton) return 4;
            if (r == DriverAction::Result::Done) current = nullptr;
        } else if (next < actions_.size()) {
            if (Settled()) {
                DriverAction* action = actions_[next++].get();
                const auto r = action->Begin(*this);
                if (r == DriverAction::Result::NoButton) return 4;
                if (r == DriverAction::Result::Running) current = action;
            }
        } else if (scripted && Settled()) {
            return 0;
        }
        if (!Step()) break;
    }
    // Also reached when the application closes. With three actions and the third not begun, next
    // is 2 and the result is 3; if only the final settling was cut short, it is 0.
    return scripted && (current || next < actions_.size()) ? 3 : 0;
}

bool GameDriver::Step() {
    if (!app_.RunFrame()) return false;
    ++frames_;
    NoteCombo();
    // SIGKILL cannot be caught, so no destructor or save runs. With a kill frame of 100 the
    // process ends right after the hundredth frame.
    if (killFrame_ > 0 && frames_ >= killFrame_) std::raise(SIGKILL);
    return true;
}

void GameDriver::NoteCombo() {
    const MatchManager* m = MatchManager::Instance();
    const Stage* stage = m ? m->m_CSD.get() : nullptr;
    // A change of stage, including to none, starts the record afresh. The stored pointer is only
    // compared, never followed, so it does not have to outlive its stage.
    if (stage != comboStage_) {
        comboStage_ = stage;
        comboMax_ = 0;
    }
    // ComboCnt 4 is recorded as 3, and 0 gives -1, which never beats the starting 0. Sampled after
    // every frame because the counter may be lower again by the time of the report.
    if (stage) comboMax_ = std::max(comboMax_, m->ComboCnt - 1);
}

nlohmann::ordered_json GameDriver::PopupStack() {
    auto stack = nlohmann::ordered_json::array();
    for (const std::string& name : Popup_Manager::INSTANCE()->StackNames()) stack.push_back(name);
    return stack;
}

nlohmann::ordered_json GameDriver::Report() const {
    nlohmann::ordered_json j;
    const GameManager* gm = GameManager::Instance();
    j["frames"] = frames_;
    j["state"] = gm ? ToString(gm->GetGameState()) : "Main";
    const bool stageOn = gm && StageOnScreen(*gm);
    j["stage"] = stageOn ? MatchManager::Instance()->m_StageIndex : 0;
    const UI_Main* title = UI_Main::Instance();
    j["progress"] = gm && gm->isLoading() && title ? nlohmann::ordered_json(title->ProgressText()) : nullptr;
    j["language"] = TableDataManager::LanguageName(TableDataManager::Instance()->currentLanguage);
    j["popups"] = PopupStack();
    auto buttons = nlohmann::ordered_json::array();
    for (const ButtonInfo& b : ReachableButtons())
        buttons.push_back({{"name", b.name},
                           {"x", static_cast<int>(b.x)},
                           {"y", static_cast<int>(b.y)},
                           {"w", static_cast<int>(b.w)},
                           {"h", static_cast<int>(b.h)}});
    j["buttons"] = buttons;
    j["labels"] = VisibleLabels();
    j["record"] = gm ? gm->m_GameData.StoreJson() : nlohmann::ordered_json::object();
    // A default DateTime stands for no network time yet; both time keys are then null.
    const bool queried = GameManager::lastNetworkTime != GameManager::DateTime{};
    j["network_time"] = queried ? nlohmann::ordered_json(TimeManager::IsoUtc(GameManager::lastNetworkTime)) : nullptr;
    j["time_source"] = queried ? nlohmann::ordered_json(GameManager::lastNetworkTimeFromServer ? "server" : "device")
                               : nlohmann::ordered_json(nullptr);
    if (stageOn) {
        const MatchManager& m = *MatchManager::Instance();
        nlohmann::ordered_json match;
        match["stage"] = m.m_StageIndex;
        const nlohmann::ordered_json stage = MatchReport(m, comboMax_);
        for (const auto& [key, value] : stage.items()) match[key] = value;
        // The invariants hold only while the board rests.
        if (Settled()) {
            // On a moving board both keys are left out, so a reader must not take their absence
            // for a passed check.
            const auto violations = BoardInvariants::Check(m);
            match["invariants_ok"] = violations.empty();
            match["invariant_violations"] = violations;
        }
        j["match"] = match;
    }
    return j;
}
