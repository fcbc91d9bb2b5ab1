// Stored preference values come from a file the player can edit: the value reader and the
// typed getters must read any text as a value or as absent.
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "shell/SecurityPlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::SetLogQuiet(true);
    engine::PlayerPrefs::Open(":memory:");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string key = "fuzz";
    if (data[0] & 1) {
        // The body as a value text: it must come back exactly (a value over the limit is
        // refused and leaves nothing), and the typed getters parse it.
        engine::PlayerPrefs::DeleteKey(SecurityPlayerPrefs::StoreName(key));
        SecurityPlayerPrefs::SetString(key, body);
        const std::string back = SecurityPlayerPrefs::GetString(key, "\x01");
        const bool kept = !body.empty() && body.size() <= SecurityPlayerPrefs::MaxValueBytes;
        if (SecurityPlayerPrefs::HasKeys() && back != (kept ? body : "\x01")) __builtin_trap();
    } else {
        // The body as the stored text itself.
        engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoreName(key), body);
        (void)SecurityPlayerPrefs::ReadStoredValue(body);
    }
    (void)SecurityPlayerPrefs::GetBool(key, false);
    (void)SecurityPlayerPrefs::GetInt(key, 0);
    (void)SecurityPlayerPrefs::GetLong(key, 0);
    (void)SecurityPlayerPrefs::GetFloat(key, 0.0f);
    (void)SecurityPlayerPrefs::Decrypt(body);
    return 0;
}
