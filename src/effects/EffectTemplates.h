#pragma once

class EffectManager;

// The board effects' templates, built in code (we ship no art): particle bursts in the
// piece colours, obstacle crumbs, rings, the line effect's beams and shots, the sign flash,
// the rainbow's flying star, the ghost's strike and the lightning bolts. Fills every template
// field of the manager that the scene left empty.
namespace EffectTemplates {
void Build(EffectManager& manager);
}
