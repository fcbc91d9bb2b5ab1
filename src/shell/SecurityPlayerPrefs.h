#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The encrypted key-value store of the player's state, on top of engine::PlayerPrefs.
// A key is stored under MakeHash(key + salt), a value as Encrypt(value + MakeHash(value)),
// so the file shows neither, and an edited value fails its hash and reads as absent.
// The pass phrases and the salt come from the settings ("store/keyPassphrase",
// "store/valuePassphrase", "store/salt" as 16 hex digits); without them the store refuses
// to write and every read gives the default, rather than scramble data under a wrong key.
class SecurityPlayerPrefs {
public:
    SecurityPlayerPrefs() = delete;

    static constexpr int keySize = 256;
    static constexpr int blockSize = 128;
    static constexpr int _hashLen = 32;
    // The longest value text kept (a stage record is a few KB). A longer value is not
    // stored, and a stored text longer than such a value gives is read as absent, each with
    // a log line.
    static constexpr size_t MaxValueBytes = 64 * 1024;
    static constexpr size_t MaxStoredBytes = ((MaxValueBytes + _hashLen) / 16 + 1) * 16 / 3 * 4 + 4;

    static void SetBool(const std::string& key, bool value);
    static void SetInt(const std::string& key, int value);
    static void SetLong(const std::string& key, int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetString(const std::string& key, const std::string& value, bool _nowSave);

    static bool GetBool(const std::string& key, bool defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    static void DeleteKey(const std::string& key);
    // Clears the whole engine store, plain entries included.
    static void DeleteAll();
    static void Save();

    // 32 lowercase hex digits of the MD5 of the text's bytes.
    static std::string MakeHash(std::string_view text);
    // AES-256-CBC with PKCS7. Decrypt gives nothing on a bad length or padding.
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain);
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& cipher, bool* ok = nullptr);
    // Base64 (no line breaks) of the encrypted bytes; Decrypt gives "" for anything that is
    // not Base64 or does not decrypt.
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view base64);

    static void SetSecurityValue(const std::string& key, const std::string& value);
    static std::string GetSecurityValue(const std::string& key);
    // The value text of one stored entry text: "" unless it decrypts and its hash matches.
    static std::string ReadStoredValue(std::string_view stored);
    // The store name of a key.
    static std::string StoreName(const std::string& key);

    // Derives the key material again from the current settings (after tests change them).
    static void ReloadKeys();
    // Whether the settings gave usable key material.
    static bool HasKeys();
};
