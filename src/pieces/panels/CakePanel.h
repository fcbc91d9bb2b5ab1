#pragma once
#include "engine/Ref.h"
#include "pieces/panels/Panel.h"

// One part of a 2 x 2 cake (A top left, B right of it, C below, D below right). Each part
// absorbs its hits (its defence less one) and then stays finished at -1; the eighth hit on the
// cake, counted on part A, makes it explode in rings.
class CakePanel : public Panel {
public:
    engine::Ref<CakePanel> CakePanel_A;
    int CakeBrustCnt = 0;
    // A cake is exploding: no other cake takes hits from beside meanwhile.
    static bool IsCakeAbility;
    static constexpr int ExplodeHits = 8;

    void Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) override;
    void Brust(Board* arroundRoot, CompleteFn Complete) override;
    // On part A: one more hit on the cake; true once it has taken enough to explode.
    bool CakeBrustCount();
    // The four parts of the cake whose part A lies on `a` leave their cells at once.
    static void RemoveCake(Board* a);
};
