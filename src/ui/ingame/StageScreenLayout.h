#pragma once

class UI_ThreeMatch;

// Builds the stage screen's widgets and templates on the component's object (our stand-in for
// the stage scene): the top bar with the stage number, moves, goals, score and gauge; the
// booster bar; the blockers, the bonus skip button, the debug buttons and the pooled templates.
namespace StageScreenLayout {
void Build(UI_ThreeMatch& ui);
} // namespace StageScreenLayout
