/*
 * Holds one flag, false until Init_Banner sets it, for bannerReady to report.
 */
#include "services/AdMob_Manager.h"

namespace {
bool& Ready() {
    static bool ready = false;
    return ready;
}
} // namespace

void AdMob_Manager::Init_Banner() { Ready() = true; }
bool AdMob_Manager::bannerReady() { return Ready(); }
