/*
 * Checks how SecurityPlayerPrefs turns a name and a value into an entry of the plain PlayerPrefs
 * store and back. The name is stored as a hash of itself plus a derived salt; the value is joined
 * with its own hash, encrypted and written as Base64. Two helpers repeat the derivation directly
 * with OpenSSL, so the format is compared with a second implementation. The fixture gives each
 * test known keys and an emptied database. ReloadKeys follows every change of the settings,
 * because the keys are taken from them at that point.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "shell/SecurityPlayerPrefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// One phrase serves the names, the other the values. They are arrays, not pointers, so that sizeof
// minus 1 gives the length without the closing zero.
const char kKeyPass[] = "test key phrase";
const char kValuePass[] = "test value phrase";
// The same bytes as the hex salt that SetUp puts in the settings; change both together.
const unsigned char kSalt[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// An independent reading of a stored value: derive the key and IV ourselves and decrypt.
std::string DecryptIndependently(const std::string& base64) {
    // One derivation yields 48 bytes: the first 32 are the AES-256 key, the last 16 the IV.
    unsigned char stream[48];
    PKCS5_PBKDF2_HMAC(kValuePass, sizeof kValuePass - 1, kSalt, 8, 1000, EVP_sha1(), 48, stream);
    std::vector<unsigned char> cipher(base64.size());
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                            static_cast<int>(base64.size()));
    // Example: 44 characters ending in one '=' decode to 33 bytes, of which 32 are real, two whole
    // AES blocks. With the extra byte the decryption would fail. The text must have at least two
    // characters.
    n -= static_cast<int>(std::count(base64.end() - 2, base64.end(), '=')); // DecodeBlock counts the padding
    // One spare block, because EVP_DecryptUpdate may need room beyond the input length.
    std::vector<unsigned char> plain(static_cast<size_t>(n) + 16);
    int a = 0, b = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, stream, stream + 32);
    EVP_DecryptUpdate(ctx, plain.data(), &a, cipher.data(), n);
    // Fails when the padding is wrong, as with a wrong key. The text length is a from the update
    // plus b from this call.
    const bool ok = EVP_DecryptFinal_ex(ctx, plain.data() + a, &b) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? std::string(plain.begin(), plain.begin() + a + b) : std::string("<bad>");
}

// The 16 derived bytes become 24 Base64 characters. EVP_EncodeBlock adds a closing zero, which the
// explicit length leaves out.
std::string KeySaltIndependently() {
    unsigned char bytes[16];
    PKCS5_PBKDF2_HMAC(kKeyPass, sizeof kKeyPass - 1, kSalt, 8, 1000, EVP_sha1(), 16, bytes);
    unsigned char out[32];
    EVP_EncodeBlock(out, bytes, 16);
    return std::string(reinterpret_cast<char*>(out), 24);
}

class SecurityPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are shared by the whole process, so the old ones are kept for TearDown to put
        // back.
        saved_ = engine::Settings::All();
        engine::Settings::Set({{"store", {{"keyPassphrase", kKeyPass}, {"valuePassphrase", kValuePass},
                                          {"salt", "0123456789abcdef"}}}});
        SecurityPlayerPrefs::ReloadKeys();
        // The process id keeps test programs running at the same time out of each other's
        // database.
        dir_ = fs::temp_directory_path() / ("m3_secure_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        PlayerPrefs::Open(dir_ / "prefs.db");
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        // The database is closed before its directory is removed.
        PlayerPrefs::Close();
        fs::remove_all(dir_);
        engine::Settings::Set(saved_);
        SecurityPlayerPrefs::ReloadKeys();
    }

    // Gives the raw stored text, still encrypted, or an empty string if there is no entry.
    static std::string Stored(const std::string& key) {
        return PlayerPrefs::GetString(SecurityPlayerPrefs::StoreName(key), "");
    }

    nlohmann::json saved_;
    fs::path dir_;
};

// Pins the format on disk: a change to the hash, derivation, cipher or encoding would make records
// already stored unreadable, and fails here.
TEST_F(SecurityPlayerPrefsTest, EntryFormat) {
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("5"), "e4da3b7fbbce2345d7772b0674a318d5");
    SecurityPlayerPrefs::SetInt("MyGold", 5);

    const std::string name = SecurityPlayerPrefs::StoreName("MyGold");
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(name, SecurityPlayerPrefs::MakeHash("MyGold" + KeySaltIndependently()));
    EXPECT_FALSE(PlayerPrefs::HasKey("MyGold"));

    const std::string stored = Stored("MyGold");
    EXPECT_TRUE(std::regex_match(stored, std::regex("[A-Za-z0-9+/]+={0,2}"))); // no line breaks
    // The value "5" comes first, directly followed by the 32 hex digits of its hash, with no
    // separator.
    EXPECT_EQ(DecryptIndependently(stored), "5e4da3b7fbbce2345d7772b0674a318d5");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("MyGold", 0), 5);
}

TEST_F(SecurityPlayerPrefsTest, TypedValuesRoundTrip) {
    SecurityPlayerPrefs::SetBool("b", true);
    SecurityPlayerPrefs::SetLong("l", -9'000'000'000'000'000'000LL);
    SecurityPlayerPrefs::SetFloat("f", 0.1f);
    SecurityPlayerPrefs::SetString("s", "{\"BestScore\": 12}");
    EXPECT_EQ(SecurityPlayerPrefs::GetSecurityValue("b"), "True");
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("b", false));
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), -9'000'000'000'000'000'000LL);
    EXPECT_FLOAT_EQ(SecurityPlayerPrefs::GetFloat("f", 0), 0.1f);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("s", ""), "{\"BestScore\": 12}");

    SecurityPlayerPrefs::SetString("lower", "true");
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("lower", false));
    // Text that is neither true nor false gives the default, here true.
    SecurityPlayerPrefs::SetString("word", "yes");
    EXPECT_TRUE(SecurityPlayerPrefs::GetBool("word", true));
    // The whole text must be a number: 12 is not taken from the front of "12abc".
    SecurityPlayerPrefs::SetString("n", "12abc");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("n", 4), 4);
    // Above the int limit of 2147483647, so GetInt gives its default while GetLong can still hold
    // it.
    SecurityPlayerPrefs::SetString("huge", "99999999999");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("huge", 4), 4);
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("huge", 4), 99999999999LL);

    // Closing and reopening shows that the value comes from the file and not from memory.
    SecurityPlayerPrefs::Save();
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir_ / "prefs.db");
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 0), -9'000'000'000'000'000'000LL);
}

// A value may hold 64 KB: a longer one is refused with a line and the stored value stays;
// a stored text longer than such a value gives reads as absent, with a line.
TEST_F(SecurityPlayerPrefsTest, OversizedValuesAreRefusedBothWays) {
    const std::string limit(SecurityPlayerPrefs::MaxValueBytes, 'v');
    SecurityPlayerPrefs::SetString("big", limit);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("big", ""), limit);
    EXPECT_LE(Stored("big").size(), SecurityPlayerPrefs::MaxStoredBytes);
    {
        engine::LogCapture log;
        SecurityPlayerPrefs::SetString("big", limit + "v");
        EXPECT_TRUE(log.Contains("the value of big is 65537 bytes")) << log.Lines().size();
        EXPECT_EQ(SecurityPlayerPrefs::GetString("big", ""), limit);
    }
    // Written through the plain store, because SetString would refuse it. The size is 4 * 1024 *
    // 1024 = 4194304 bytes.
    PlayerPrefs::SetString(SecurityPlayerPrefs::StoreName("edited"), std::string(4 << 20, 'A'));
    engine::LogCapture log;
    EXPECT_EQ(SecurityPlayerPrefs::GetString("edited", "default"), "default");
    EXPECT_TRUE(log.Contains("the stored value of edited is 4194304 bytes"));
}

TEST_F(SecurityPlayerPrefsTest, AbsentTamperedAndEmptyValuesReadAsTheDefault) {
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("never", 7), 7);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("never", "x"), "x");

    // An empty value cannot be told from an absent one: both read as the default.
    SecurityPlayerPrefs::SetString("empty", "");
    EXPECT_EQ(SecurityPlayerPrefs::GetString("empty", "x"), "x");

    SecurityPlayerPrefs::SetInt("gold", 500);
    const std::string name = SecurityPlayerPrefs::StoreName("gold");
    const std::string stored = Stored("gold");
    // The edits hit the start, the middle and near the end. Base64 ends in at most two '=', so
    // size - 3 is still a data character.
    for (size_t i : {size_t{0}, stored.size() / 2, stored.size() - 3}) {
        std::string edited = stored;
        // Swapping A for B makes sure that the text really changes, even where it already held an
        // A.
        edited[i] = edited[i] == 'A' ? 'B' : 'A';
        PlayerPrefs::SetString(name, edited);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), -1) << "edit at " << i;
        EXPECT_EQ(PlayerPrefs::GetString(name), edited); // left as it is
    }
    // Each fails differently: characters outside Base64, three bytes that fill no block, padding
    // alone, and a single 16-byte block, too short for a 32-digit hash.
    for (const char* junk : {"not base64!", "QUJD", "====", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        PlayerPrefs::SetString(name, junk);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), -1) << junk;
    }
    // A well-formed entry whose hash belongs to another value.
    PlayerPrefs::SetString(name, SecurityPlayerPrefs::Encrypt("600" + SecurityPlayerPrefs::MakeHash("500")));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), -1);
}

// Key and IV come from fixed settings, so encryption is repeatable. An IV drawn at random for each
// write would break this.
TEST_F(SecurityPlayerPrefsTest, SameValueSameTextUnderDifferentNames) {
    SecurityPlayerPrefs::SetInt("a", 42);
    SecurityPlayerPrefs::SetInt("b", 42);
    EXPECT_NE(SecurityPlayerPrefs::StoreName("a"), SecurityPlayerPrefs::StoreName("b"));
    EXPECT_EQ(Stored("a"), Stored("b"));
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyAndDeleteAll) {
    SecurityPlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("plain day gate", "2024/01/01 00:00:00");
    SecurityPlayerPrefs::DeleteKey("a");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("a", 0), 0);
    SecurityPlayerPrefs::SetInt("b", 2);
    // Clears the whole store, including entries written directly through PlayerPrefs.
    SecurityPlayerPrefs::DeleteAll();
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 0), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("plain day gate"));
}

// Without keys a write is dropped and a read gives its default, so GetInt returns 1 and not 5.
// TearDown restores the settings and reloads the keys for the next test.
TEST_F(SecurityPlayerPrefsTest, WithoutStoreSettingsNothingIsWritten) {
    engine::Settings::Set(nlohmann::json::object());
    engine::LogCapture log;
    SecurityPlayerPrefs::ReloadKeys();
    EXPECT_TRUE(log.Contains("SecurityPlayerPrefs"));
    EXPECT_FALSE(SecurityPlayerPrefs::HasKeys());
    SecurityPlayerPrefs::SetInt("gold", 5);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", 1), 1);
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt("x"), "");
}

TEST_F(SecurityPlayerPrefsTest, SecretsStayOutOfTheLog) {
    // Opened before the reload, so the lines logged while deriving keys, writing and reading are
    // all searched.
    engine::LogCapture log;
    SecurityPlayerPrefs::ReloadKeys();
    SecurityPlayerPrefs::SetString("k", "v");
    SecurityPlayerPrefs::GetString("k", "");
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kKeyPass), std::string::npos);
        EXPECT_EQ(line.text.find(kValuePass), std::string::npos);
    }
}

} // namespace
