// CHelper: the save file and the encrypted block format it shares with the
// ".aka" data files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/io/AppInfo.h"
#include "engine/io/Cipher.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "framework/CHelper.h"

namespace {

// Gives 0 to 15 for a digit of either case, so 'c' and 'C' are both 12. The -1 for other
// characters is what IsHex tests for.
constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads text[length] as well, so the array must hold length + 1 characters. A longer string fails
// because that place is then not the terminating zero.
constexpr bool IsHex(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (HexValue(text[i]) < 0) return false;
    return text[length] == '\0';
}

constexpr bool IsAscii(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20 || static_cast<unsigned char>(text[i]) > 0x7e) return false;
    return true;
}

constexpr char kKeyText[] = VANDREL_AES_KEY_TEXT;
constexpr char kIvHex[] = VANDREL_AES_IV_HEX;
// sizeof counts the terminating zero, so 33 means 32 characters, the 32 bytes an AES-256 key
// needs. The size is tested first, which keeps IsAscii from reading past a shorter array.
static_assert(sizeof(kKeyText) == 33 && IsAscii(kKeyText, 32),
              "VANDREL_AES_KEY_TEXT must be 32 printable ASCII characters");
static_assert(sizeof(kIvHex) == 33 && IsHex(kIvHex, 32), "VANDREL_AES_IV_HEX must be 32 hex digits");

// Two digits make one byte: "3f" gives 3 * 16 + 15 = 63. The 32 digits give 16 bytes, the length
// of one AES block.
std::vector<std::uint8_t> IvBytes() {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < 32; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexValue(kIvHex[i]) * 16 + HexValue(kIvHex[i + 1])));
    return bytes;
}

// Borrows the bytes of _key1 without copying them; the vector is a static constant, so the view
// stays valid after the call.
std::string_view IvView() {
    return {reinterpret_cast<const char*>(CHelper::_key1.data()), CHelper::_key1.size()};
}

// A single write may take only part of the data, so the view shrinks by what was taken until it is
// empty. An interrupted call is repeated, while a result of 0 counts as failure so that the loop
// cannot spin without progress. Empty data succeeds at once.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a finished rename survive a power cut as well.
void SyncFolder(const std::filesystem::path& folder) {
    // A file name without a folder part has an empty parent path, which stands for the current
    // directory. Failure is ignored here, since the rename has already happened and the new file
    // is in place.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

const std::vector<std::uint8_t> CHelper::_key1 = IvBytes();

const std::string& CHelper::KeyText() {
    // Built on the first call, so it is ready even for a caller that runs during static
    // initialization.
    static const std::string key = kKeyText;
    return key;
}

std::string CHelper::GetPlayerDataPath() { return eng::Files::Join(eng::AppInfo::PersistentDataPath(), "kk.aka"); }

// The block is the text, then fill zero bytes, then one byte holding fill, and its length is a
// multiple of 16. For 20 bytes of text, rest is 21 % 16 = 5 and fill is 11, so 20 + 11 + 1 = 32.
// With 15 bytes fill is 0 and the count alone completes the block; empty text gives fill 15 and
// still one whole block.
std::optional<std::string> CHelper::AESEncrypt(std::string_view plainText, std::string_view strKey,
                                               std::string_view iv) {
    std::size_t n = plainText.size();
    std::size_t rest = (n + 1) % 16;
    std::size_t fill = rest == 0 ? 0 : 16 - rest;
    std::string block(n + fill + 1, '\0');
    block.replace(0, n, plainText);
    block.back() = static_cast<char>(fill);
    return eng::Cipher::Aes256CbcEncrypt(block, strKey, iv);
}

// Reverses AESEncrypt and checks its layout on the way; nullopt means the input has a wrong
// length, does not decrypt or does not end in a valid filling. Any change to the layout has to be
// made in both methods, or existing files can no longer be read.
std::optional<std::string> CHelper::AESDecrypt(std::string_view cipherText, std::string_view strKey,
                                               std::string_view iv) {
    if (cipherText.empty() || cipherText.size() % 16 != 0) return std::nullopt;
    std::optional<std::string> block = eng::Cipher::Aes256CbcDecrypt(cipherText, strKey, iv);
    if (!block || block->empty()) return std::nullopt;
    // The cast keeps a byte above 127 from turning negative and then into a huge size.
    std::size_t fill = static_cast<unsigned char>(block->back());
    // A count the encoder never writes means the block is not ours (or the
    // key is wrong): refuse it rather than cut at a random place.
    if (fill > 15 || fill + 1 > block->size()) return std::nullopt;
    // The encoder fills with zero bytes; other bytes there mean the same.
    for (std::size_t i = block->size() - fill - 1; i + 1 < block->size(); ++i)
        if ((*block)[i] != '\0') return std::nullopt;
    // Cuts the filling and the count byte: 32 bytes ending in 11 leave 32 - 11 - 1 = 20. The
    // checks above keep this subtraction from going below zero.
    block->resize(block->size() - fill - 1);
    return block;
}

std::optional<std::string> CHelper::AESEncrypt(std::string_view plainText, std::string_view strKey) {
    return AESEncrypt(plainText, strKey, IvView());
}

std::optional<std::string> CHelper::AESDecrypt(const std::string& cipherText, const std::string& strKey) {
    return AESDecrypt(std::string_view(cipherText), std::string_view(strKey), IvView());
}

// The data goes to a temporary file beside the target and takes the target's name only once it is
// completely written and synced. Until that rename an existing target stays as it was, so a
// failure on the way does not cost the old content.
bool CHelper::WriteFile(const std::string& filePath, std::string_view data) {
    namespace fs = std::filesystem;
    fs::path target(filePath);
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, opening the temporary file
    // fails and false is returned there.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = filePath + ".tmp";
    // A fresh file of our own: a leftover (or a link planted there) is
    // removed first and never written through.
    ::unlink(temp.c_str());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when writing
    // failed; an error from close itself also counts as failure.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), filePath.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

std::optional<std::string> CHelper::ReadFile(const std::string& filePath) {
    if (!eng::Files::IsFile(filePath)) return std::nullopt;
    return eng::Files::Read(filePath);
}

// False covers both a failed encryption and a failed write. In either case the previous save file
// is still the one on disk.
bool CHelper::StoreJsonStr(const std::string& str) {
    std::optional<std::string> block = AESEncrypt(str, KeyText());
    if (block && WriteFile(GetPlayerDataPath(), *block)) return true;
    eng::Log::Warning("Player data could not be saved to " + GetPlayerDataPath());
    return false;
}

// The result is an object in each case, so callers need no null check. A missing file is a normal
// first start and is not logged; one that cannot be read, decrypted or parsed, or whose root is
// not an object, is treated as damaged.
eng::Json CHelper::ReadJson() {
    std::string path = GetPlayerDataPath();
    if (!eng::Files::Exists(path)) return eng::JsonValue::Object();
    std::optional<std::string> bytes = ReadFile(path);
    std::optional<std::string> text = bytes ? AESDecrypt(*bytes, KeyText()) : std::nullopt;
    eng::Json stored = text ? eng::JsonValue::Parse(*text) : nullptr;
    if (stored && stored->IsObject()) return stored;

    // The progress in a damaged save file is not thrown away: it is moved
    // aside before the empty store replaces it.
    namespace fs = std::filesystem;
    std::string kept = path + ".bad";
    std::error_code ec;
    // Clears an earlier ".bad" so that the rename can take its name; only the latest damaged file
    // is kept. The rename sets ec anew, so the test below reports on the move alone.
    fs::remove_all(kept, ec);
    fs::rename(path, kept, ec);
    if (ec)
        eng::Log::Error("Player data in " + path + " is damaged and could not be kept aside; starting afresh");
    else
        eng::Log::Error("Player data in " + path + " is damaged; kept as " + kept + ", starting afresh");
    return eng::JsonValue::Object();
}
