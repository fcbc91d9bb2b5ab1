/*
 * Passes the end of the gold-plus clip on to the result popup, if it still exists, updating its
 * gold before starting its food-truck step.
 */
#include "ui/ingame/GoldPlueAni.h"

#include "engine/GameObject.h"
#include "ui/ingame/GameResultPop.h"

void GoldPlueAni::truckgoldplusaniend() {
    gameObject().SetActive(false);
    if (GameResultPop* p = m_gameresultpop.Get()) {
        p->goldplussetting();
        p->RewardFoodTruckPop();
    }
}
void GoldPlueAni::OnAnimationEvent(const std::string& name, int) {
    if (name == "truckgoldplusaniend") truckgoldplusaniend();
}
