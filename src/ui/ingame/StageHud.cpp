#include "ui/ingame/StageHud.h"

#include "board/MatchManager.h"
#include "engine/GameObject.h"
#include "engine/render/Label.h"
#include "ui/ingame/UI_ThreeMatch.h"

#include <string>

engine::Label* StageHud::MakeLabel(const char* name, float x, float y, float size) {
    engine::GameObject* go = engine::GameObject::Create(name, &transform());
    go->transform().SetLocalPosition({x, y, -5});
    auto* label = go->AddComponent<engine::Label>("");
    label->fontSize = size;
    label->sortingOrder = 100;
    return label;
}

void StageHud::Awake() {
    moves_ = engine::Ref<engine::Label>(MakeLabel("HudMoves", -2.2f, 5.3f, 0.42f));
    score_ = engine::Ref<engine::Label>(MakeLabel("HudScore", 2.2f, 5.3f, 0.42f));
    goals_ = engine::Ref<engine::Label>(MakeLabel("HudGoals", 0, 4.5f, 0.36f));
    outcome_ = engine::Ref<engine::Label>(MakeLabel("HudOutcome", 0, -4.6f, 0.5f));
}

void StageHud::LateUpdate() {
    const UI_ThreeMatch* ui = GetComponent<UI_ThreeMatch>();
    if (!ui) return;
    if (moves_) moves_->SetText("Moves " + std::to_string(ui->shownMoves));
    if (score_) score_->SetText("Score " + std::to_string(ui->shownScore));
    if (goals_) {
        std::string text;
        for (const MissionInfo& goal : ui->shownGoals) {
            if (!text.empty()) text += "   ";
            text += std::string(ToString(goal.kind)) + " " + std::to_string(goal.count > 0 ? goal.count : 0);
        }
        goals_->SetText(text);
    }
    if (outcome_) {
        const MatchManager* match = MatchManager::Instance;
        std::string text;
        if (match && match->m_MatchState == MatchState::GameClear) text = "Stage clear!";
        if (match && match->m_MatchState == MatchState::GameFail) text = "Stage failed";
        outcome_->SetText(text);
    }
}
