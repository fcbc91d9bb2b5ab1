/*
 * Turns animation event names into calls on the result popup, one method per known name. Unknown
 * names are ignored, and without a popup the calls do nothing.
 */
#include "ui/ingame/ResultStarAni.h"

#include "ui/ingame/GameResultPop.h"

void ResultStarAni::starEffect() {
    if (GameResultPop* p = m_gameresultpop.Get()) p->starEffect();
}
void ResultStarAni::GoldPlusAni() {
    if (GameResultPop* p = m_gameresultpop.Get()) p->RewardGoldSetting();
}
void ResultStarAni::NextSartAni() {
    if (GameResultPop* p = m_gameresultpop.Get()) p->ResultStarNext();
}
void ResultStarAni::OnAnimationEvent(const std::string& name, int) {
    if (name == "starEffect") starEffect();
    else if (name == "GoldPlusAni") GoldPlusAni();
    else if (name == "NextSartAni") NextSartAni();
}
