/*
 * Runs one purchase at a time as a routine that ends a frame after the request. Purchase takes the
 * slot purchasing_ and starts CO_Purchase, which waits, frees the slot, gets the result from
 * Answer and hands it to the callback. Answer reads the settings only then, so a setting changed
 * in between still counts.
 */
#include "services/StoreManager.h"

#include "engine/Log.h"
#include "engine/Settings.h"

void StoreManager::OnCreate() { gameObject().DontDestroyOnLoad(); }

const char* StoreManager::ResultName(PurchaseResult result) {
    switch (result) {
    case PurchaseResult::Granted: return "granted";
    case PurchaseResult::Cancelled: return "cancelled";
    case PurchaseResult::Failed: return "failed";
    case PurchaseResult::Refused: return "refused";
    }
    return "refused";
}

StoreManager::PurchaseResult StoreManager::Answer() {
    if (!engine::Settings::GetBool("store/sandbox", false)) return PurchaseResult::Refused;
    const std::string answer = engine::Settings::GetString("store/sandboxAnswer", "granted");
    if (answer == "granted") return PurchaseResult::Granted;
    if (answer == "cancelled") return PurchaseResult::Cancelled;
    if (answer != "failed") engine::LogWarning("Store: unknown sandbox answer; the purchase fails");
    return PurchaseResult::Failed;
}

bool StoreManager::Purchase(const std::string& productId, Done done) {
    if (purchasing_) {
        engine::LogWarning("Store: a purchase is already on its way; " + productId + " is not asked");
        return false;
    }
    purchasing_ = true;
    engine::Log("Store: purchase " + productId);
    StartRoutine(CO_Purchase(productId, std::move(done)));
    return true;
}

// Both parameters are taken by value because the routine outlives the call: a reference to the
// caller's string could dangle after the first wait.
engine::Routine StoreManager::CO_Purchase(std::string productId, Done done) {
    co_await engine::NextFrame{};
    // Freed before the callback runs, so that `done` can ask for the next purchase at once instead
    // of being turned away.
    purchasing_ = false;
    const PurchaseResult result = Answer();
    if (result == PurchaseResult::Refused)
        engine::LogWarning("Store: purchases are off outside the sandbox (store/sandbox); " + productId + " refused");
    else
        engine::Log("Store: " + productId + " " + ResultName(result));
    if (done) done(productId, result);
}
