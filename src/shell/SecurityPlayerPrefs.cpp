/*
 * Keeps typed values as encrypted text in engine::PlayerPrefs. The setters turn a value into text
 * and pass it to SetSecurityValue, which adds a hash, encrypts and encodes it. The getters go
 * through GetSecurityValue, which undoes those steps and gives an empty text on failure, so that
 * the caller's default is used. Both directions share one set of keys, built from the settings on
 * first use, so the settings must be in place before that or ReloadKeys must follow.
 */
#include "shell/SecurityPlayerPrefs.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <cstring>
#include <optional>

namespace {

// saltForKey goes into the entry names, keys and iv into the cipher. BuildKeys sets ready as its
// last step, so a set that failed halfway still says false.
struct KeyMaterial {
    bool ready = false;
    std::string saltForKey;          // _saltForKey
    std::array<uint8_t, 32> keys{};  // _keys
    std::array<uint8_t, 16> iv{};    // _iv
};

// Two digits make one byte, "1f" giving 31. from_chars must use up both characters, so "4g" is
// refused although its first digit parses. Empty text gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> HexBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
        if (ec != std::errc() || p != hex.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const uint8_t* data, size_t size) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        // Bytes past the end count as zero and show as '='. The single byte 0x4D makes n =
        // 0x4D0000, whose first two digits are 19 and 16, so the text is "TQ==".
        const uint32_t b0 = data[i];
        const uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
        const uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
        const uint32_t n = (b0 << 16) | (b1 << 8) | b2;
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < size ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64[n & 63] : '=';
    }
    return out;
}

// The inverse of kBase64. '=' gives -1 as well, so FromBase64 has to deal with padding before it
// calls this.
int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict: whole quads, padding only at the end.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d;
            // Padding counts only in the last two places of the last quad. After the first '=' the
            // other branch refuses any further character, so "TQ=A" fails. "TQ==" has pad 2 and
            // yields just its top byte.
            if (c == '=' && last && k >= 2) {
                d = 0;
                ++pad;
            } else {
                if (pad > 0) return std::nullopt;
                d = Base64Digit(c);
                if (d < 0) return std::nullopt;
            }
            n = (n << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

// The round count and the hash belong to the storage format: with either changed, the keys differ
// and entries already stored can no longer be read.
bool Derive(const std::string& pass, const std::vector<uint8_t>& salt, uint8_t* out, int length) {
    return PKCS5_PBKDF2_HMAC(pass.data(), static_cast<int>(pass.size()), salt.data(), static_cast<int>(salt.size()),
                             1000, EVP_sha1(), length, out) == 1;
}

KeyMaterial BuildKeys() {
    KeyMaterial km;
    const std::string keyPass = engine::Settings::GetString("store/keyPassphrase");
    const std::string valuePass = engine::Settings::GetString("store/valuePassphrase");
    const auto salt = HexBytes(engine::Settings::GetString("store/salt"));
    // A malformed salt arrives as nullopt, an empty one as a vector of size 0; both end here with
    // ready still false.
    if (keyPass.empty() || valuePass.empty() || !salt || salt->size() != 8) {
        engine::LogError("SecurityPlayerPrefs: the store settings are missing or malformed; nothing is stored");
        return km;
    }
    std::array<uint8_t, SecurityPlayerPrefs::blockSize / 8> keySalt{};
    // One derivation of (256 + 128) / 8 = 48 bytes serves both parts: bytes 0 to 31 become the
    // key, 32 to 47 the iv. The name salt above comes from the other pass phrase.
    std::array<uint8_t, (SecurityPlayerPrefs::keySize + SecurityPlayerPrefs::blockSize) / 8> stream{};
    if (!Derive(keyPass, *salt, keySalt.data(), static_cast<int>(keySalt.size())) ||
        !Derive(valuePass, *salt, stream.data(), static_cast<int>(stream.size()))) {
        engine::LogError("SecurityPlayerPrefs: key derivation failed; nothing is stored");
        return km;
    }
    km.saltForKey = ToBase64(keySalt.data(), keySalt.size());
    std::memcpy(km.keys.data(), stream.data(), km.keys.size());
    std::memcpy(km.iv.data(), stream.data() + km.keys.size(), km.iv.size());
    // OPENSSL_cleanse is used because a plain memset on a buffer about to die may be optimised
    // away.
    OPENSSL_cleanse(stream.data(), stream.size());
    km.ready = true;
    return km;
}

// Built on the first call and then kept, even when the build failed, so later settings are noticed
// only through ReloadKeys. The reference is not const because ReloadKeys writes through it.
KeyMaterial& Keys() {
    static KeyMaterial km = BuildKeys();
    return km;
}

// The result is a view into the caller's text, which must outlive it. An all-blank text has to
// leave early, as substr would throw on npos.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    const size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// The whole trimmed text must be one number that fits T: " +42 " gives 42, while "42x", or
// "3000000000" for a 32-bit int, gives nullopt. The plus sign is taken off by hand because
// from_chars does not accept it.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T v{};
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

// Folds ASCII letters only, so the locale has no influence.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

// Wipes the old key before it is replaced. Names and cipher both follow the new settings, so
// entries written under different ones are no longer found.
void SecurityPlayerPrefs::ReloadKeys() {
    OPENSSL_cleanse(Keys().keys.data(), Keys().keys.size());
    Keys() = BuildKeys();
}

bool SecurityPlayerPrefs::HasKeys() { return Keys().ready; }

// MD5 has 16 bytes and each gives two digits, hence the 32 in _hashLen. ReadStoredValue cuts by
// that length, so the two must change together.
std::string SecurityPlayerPrefs::MakeHash(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

namespace {
// The shared path of both directions. ok starts false and turns true only after the final step,
// which lets a caller tell an empty result from a failure.
std::vector<uint8_t> RunCipher(const std::vector<uint8_t>& input, bool encrypt, bool* ok) {
    if (ok) *ok = false;
    const KeyMaterial& km = Keys();
    if (!km.ready) return {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return {};
    // Padding adds 1 to 16 bytes when encrypting, so 20 bytes become 32 and 32 become 48; one
    // spare block is enough.
    std::vector<uint8_t> out(input.size() + 16);
    int n1 = 0, n2 = 0;
    const bool done = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, km.keys.data(), km.iv.data(), encrypt ? 1 : 0) == 1 &&
                      EVP_CipherUpdate(ctx, out.data(), &n1, input.data(), static_cast<int>(input.size())) == 1 &&
                      EVP_CipherFinal_ex(ctx, out.data() + n1, &n2) == 1;
    // Freed before done is tested, so success and failure both release it.
    EVP_CIPHER_CTX_free(ctx);
    if (!done) return {};
    out.resize(static_cast<size_t>(n1 + n2));
    if (ok) *ok = true;
    return out;
}
} // namespace

// No ok flag is needed: a successful result has at least one 16-byte block, so empty means
// failure.
std::vector<uint8_t> SecurityPlayerPrefs::Encrypt(const std::vector<uint8_t>& plain) {
    return RunCipher(plain, true, nullptr);
}

std::vector<uint8_t> SecurityPlayerPrefs::Decrypt(const std::vector<uint8_t>& cipher, bool* ok) {
    if (ok) *ok = false;
    if (cipher.empty() || cipher.size() % 16 != 0) return {};
    return RunCipher(cipher, false, ok);
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view text) {
    if (!HasKeys()) return {};
    const auto bytes = Encrypt(std::vector<uint8_t>(text.begin(), text.end()));
    return ToBase64(bytes.data(), bytes.size());
}

std::string SecurityPlayerPrefs::Decrypt(std::string_view base64) {
    const auto bytes = FromBase64(base64);
    if (!bytes) return {};
    bool ok = false;
    const auto plain = Decrypt(*bytes, &ok);
    if (!ok) return {};
    return std::string(plain.begin(), plain.end());
}

// Without keys the salt part is empty and the name would differ from the real one, so the callers
// here test HasKeys first.
std::string SecurityPlayerPrefs::StoreName(const std::string& key) { return MakeHash(key + Keys().saltForKey); }

void SecurityPlayerPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    if (!HasKeys()) return;
    if (value.size() > MaxValueBytes) {
        engine::LogError("SecurityPlayerPrefs: the value of " + key + " is " + std::to_string(value.size()) +
                         " bytes, more than the " + std::to_string(MaxValueBytes / 1024) +
                         " KB a value may hold; the stored value is kept");
        return;
    }
    // The hash goes at the end with no separator, as its length is fixed. The value "5" makes 33
    // bytes, 48 once encrypted and 64 characters of Base64.
    engine::PlayerPrefs::SetString(StoreName(key), Encrypt(value + MakeHash(value)));
}

std::string SecurityPlayerPrefs::ReadStoredValue(std::string_view stored) {
    if (stored.empty() || stored.size() > MaxStoredBytes) return {};
    const std::string plain = Decrypt(stored);
    // A shorter text cannot hold a hash, and the subtraction below would wrap around. Exactly 32
    // bytes means an empty value, which callers cannot tell from a missing one.
    if (plain.size() < static_cast<size_t>(_hashLen)) return {};
    const std::string_view value(plain.data(), plain.size() - _hashLen);
    const std::string_view hash(plain.data() + value.size(), _hashLen);
    return MakeHash(value) == hash ? std::string(value) : std::string();
}

std::string SecurityPlayerPrefs::GetSecurityValue(const std::string& key) {
    if (!HasKeys()) return {};
    const std::string stored = engine::PlayerPrefs::GetString(StoreName(key), "");
    // ReadStoredValue has the same limit but stays silent; testing here lets the log name the key.
    // The largest value makes 65536 + 32 bytes, 65584 encrypted and 87448 in Base64, which is
    // exactly MaxStoredBytes.
    if (stored.size() > MaxStoredBytes) {
        engine::LogError("SecurityPlayerPrefs: the stored value of " + key + " is " + std::to_string(stored.size()) +
                         " bytes, more than a " + std::to_string(MaxValueBytes / 1024) +
                         " KB value takes; read as absent");
        return {};
    }
    return ReadStoredValue(stored);
}

void SecurityPlayerPrefs::SetBool(const std::string& key, bool value) { SetSecurityValue(key, value ? "True" : "False"); }
void SecurityPlayerPrefs::SetInt(const std::string& key, int value) { SetSecurityValue(key, std::to_string(value)); }
void SecurityPlayerPrefs::SetLong(const std::string& key, int64_t value) { SetSecurityValue(key, std::to_string(value)); }

void SecurityPlayerPrefs::SetFloat(const std::string& key, float value) {
    char buf[64];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    SetSecurityValue(key, ec == std::errc() ? std::string(buf, p) : std::string("0"));
}

void SecurityPlayerPrefs::SetString(const std::string& key, const std::string& value) { SetSecurityValue(key, value); }

void SecurityPlayerPrefs::SetString(const std::string& key, const std::string& value, bool _nowSave) {
    SetString(key, value);
    if (_nowSave) Save();
}

bool SecurityPlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    const std::string text = GetSecurityValue(key);
    const std::string_view t = Trim(text);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
    return defaultValue;
}

int SecurityPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return ParseInteger<int>(GetSecurityValue(key)).value_or(defaultValue);
}

int64_t SecurityPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    return ParseInteger<int64_t>(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const std::string text = GetSecurityValue(key);
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return defaultValue;
    return v;
}

// A stored empty string also gives the default, since empty stands for absent here.
std::string SecurityPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string text = GetSecurityValue(key);
    return text.empty() ? defaultValue : text;
}

void SecurityPlayerPrefs::DeleteKey(const std::string& key) {
    if (!HasKeys()) return;
    engine::PlayerPrefs::DeleteKey(StoreName(key));
}

void SecurityPlayerPrefs::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
void SecurityPlayerPrefs::Save() { engine::PlayerPrefs::Save(); }
