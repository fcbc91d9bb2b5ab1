/*
 * Shows moves, score, goals and outcome as plain labels by polling. Awake makes the four labels.
 * LateUpdate then compares the values of the UI_ThreeMatch on the same object, and the match
 * state, with what was last shown, and sets a text only on a difference.
 */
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
    // The remembered values start at -1, so a first count of 0 still differs and gets written.
    if (moves_ && ui->shownMoves != shownMoves_) {
        shownMoves_ = ui->shownMoves;
        moves_->SetText("Moves " + std::to_string(shownMoves_));
    }
    if (score_ && ui->shownScore != shownScore_) {
        shownScore_ = ui->shownScore;
        score_->SetText("Score " + std::to_string(shownScore_));
    }
    // Goals are flattened to kind and count pairs so one vector comparison finds a change in
    // either. Kinds 2 and 5 with counts 8 and -1 give {2, 8, 5, 0}.
    std::vector<int> goals;
    goals.reserve(ui->shownGoals.size() * 2);
    for (const MissionInfo& goal : ui->shownGoals) {
        goals.push_back(static_cast<int>(goal.kind));
        // Clamped before the comparison, so a count that falls below 0 shows as 0 and causes no
        // new text.
        goals.push_back(goal.count > 0 ? goal.count : 0);
    }
    if (goals_ && goals != shownGoals_) {
        shownGoals_ = goals;
        std::string text;
        for (size_t i = 0; i + 1 < goals.size(); i += 2) {
            if (!text.empty()) text += "   ";
            text += std::string(ToString(static_cast<MissionKind>(goals[i]))) + " " + std::to_string(goals[i + 1]);
        }
        goals_->SetText(text);
    }
    const MatchManager* match = MatchManager::Instance;
    // No match object counts as still playing. Leaving an end state therefore clears the label
    // again.
    const int outcome = !match ? 0 : match->m_MatchState == MatchState::GameClear ? 1
                                 : match->m_MatchState == MatchState::GameFail  ? 2
                                                                                : 0;
    if (outcome_ && outcome != shownOutcome_) {
        shownOutcome_ = outcome;
        outcome_->SetText(outcome == 1 ? "Stage clear!" : outcome == 2 ? "Stage failed" : "");
    }
}
