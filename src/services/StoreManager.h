#pragma once
#include "board/Singleton.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

// The one entry for in-app purchases. There is no store here: the stand-in answers a purchase
// one frame after it was asked, and grants it only while the setting "store/sandbox" is true
// (false in config/settings.json). In the sandbox, "store/sandboxAnswer" picks the answer a
// tester wants to see: "granted" (the default), "cancelled" or "failed".
//
// What callers may rely on:
// - Purchase returns false and never answers while another purchase is on its way; otherwise
//   it returns true and calls `done` exactly once, a frame later, with the product asked for.
// - Outside the sandbox every purchase answers Refused, with a log line; nothing is charged.
// - The answer carries no gold: what a product pays is the caller's table, so a corrupt or
//   unknown answer can never change the player's record.
class StoreManager : public Singleton<StoreManager> {
public:
    enum class PurchaseResult { Granted, Cancelled, Failed, Refused };
    using Done = std::function<void(const std::string& productId, PurchaseResult result)>;

    bool Purchase(const std::string& productId, Done done);
    bool IsPurchasing() const { return purchasing_; }
    static const char* ResultName(PurchaseResult result);

protected:
    void OnCreate() override;

private:
    engine::Routine CO_Purchase(std::string productId, Done done);
    static PurchaseResult Answer();
    bool purchasing_ = false;
};
