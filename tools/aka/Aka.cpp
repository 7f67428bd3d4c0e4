/*
 * Converts a plain file to the encoded form or back, as a command and as two functions other code
 * can call. Run parses the arguments, settles the key and vector from the options or the game's
 * own settings, reads the input, passes it to Encode or Decode and writes the result last, so a
 * failed conversion leaves the output path untouched. Both functions check key and vector before
 * they use the cipher and report failure as an empty optional plus a text in *error, which may be
 * null.
 */
#include "tools/aka/Aka.h"

#include "engine/io/Cipher.h"
#include "engine/io/Files.h"
#include "framework/CHelper.h"

namespace aka {

namespace {

constexpr const char* kUsage =
    "usage: vandrel-aka encode IN OUT [--key TEXT] [--iv HEX]\n"
    "       vandrel-aka decode IN OUT [--key TEXT] [--iv HEX]\n"
    "Converts between a plain file and the encoded .aka format (the save file\n"
    "kk.aka included). --key takes the 32-character key text and --iv the\n"
    "initialisation vector as 32 hex digits; both default to the game's\n"
    "build settings.\n";

// The size is counted in bytes, so 30 ASCII letters and one "é" in UTF-8 also make 32 and are
// refused by the ASCII test alone. The cast is needed because char may be signed, and a byte such
// as 0xC3 would then be negative and pass as below 0x80.
bool KeyIsValid(std::string_view key, std::string* error) {
    bool ascii = true;
    for (char c : key) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (key.size() == 32 && ascii) return true;
    if (error) *error = "the key must be 32 ASCII characters (it has " + std::to_string(key.size()) + " bytes)";
    return false;
}

// Takes the raw bytes; Run has already turned the 32 hex digits of --iv into 16.
bool IvIsValid(std::string_view iv, std::string* error) {
    if (iv.size() == 16) return true;
    if (error) *error = "the initialisation vector must be 16 bytes";
    return false;
}

// An empty optional means that the option was not given and the default applies. "--key=" sets an
// empty string instead, which KeyIsValid then refuses.
struct Options {
    std::vector<std::string> positional;
    std::optional<std::string> key;
    std::optional<std::string> ivHex;
    bool help = false;
};

// False (and *error) for an unknown option or one without its value.
bool Parse(const std::vector<std::string>& args, Options& options, std::string* error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            continue;
        }
        // Words without a leading "--", and "--" alone, count as positional, so "-x" is taken as a
        // command or file name.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            options.positional.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // The first "=" splits, so a value may contain more of them. Without one, the next
        // argument is consumed whatever it looks like: "--iv --key" sets the vector text to
        // "--key".
        if (auto eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        }
        // Tested before the missing value, so an unknown option at the end of the line is called
        // unknown. If an option is repeated, the last value counts.
        if (name != "--key" && name != "--iv") {
            *error = "unknown option " + name;
            return false;
        }
        if (!value) {
            *error = name + " needs a value";
            return false;
        }
        (name == "--key" ? options.key : options.ivHex) = *value;
    }
    return true;
}

}  // namespace

std::optional<std::string> Encode(std::string_view plain, std::string_view key, std::string_view iv,
                                  std::string* error) {
    if (!KeyIsValid(key, error) || !IvIsValid(iv, error)) return std::nullopt;
    auto block = CHelper::AESEncrypt(plain, key, iv);
    if (!block && error) *error = "the cipher failed";
    return block;
}

std::optional<std::string> Decode(std::string_view encoded, std::string_view key, std::string_view iv,
                                  std::string* error) {
    if (!KeyIsValid(key, error) || !IvIsValid(iv, error)) return std::nullopt;
    // Zero is a multiple of 16, so the length test below would let an empty input through.
    if (encoded.empty()) {
        if (error) *error = "the input is empty";
        return std::nullopt;
    }
    if (encoded.size() % 16 != 0) {
        if (error)
            *error = "its length, " + std::to_string(encoded.size()) + " bytes, is not a multiple of 16";
        return std::nullopt;
    }
    auto text = CHelper::AESDecrypt(encoded, key, iv);
    // The cipher is deterministic, so a block the encoder really made
    // encodes back to itself; this also checks the zero fill.
    if (text) {
        auto again = CHelper::AESEncrypt(*text, key, iv);
        if (again && *again == encoded) return text;
    }
    if (error) *error = "it does not decipher to an encoded block (wrong key or vector, or not an .aka file)";
    return std::nullopt;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!Parse(args, options, &error)) {
        err << "vandrel-aka: " << error << "\n" << kUsage;
        return kBadUsage;
    }
    if (options.help) {
        out << kUsage;
        return kOk;
    }
    // The count is tested first, which keeps the index from being read on an empty list. The last
    // branch below is reached by a known command with the wrong number of files.
    if (options.positional.size() != 3 ||
        (options.positional[0] != "encode" && options.positional[0] != "decode")) {
        if (options.positional.empty())
            err << "vandrel-aka: no command given\n";
        else if (options.positional[0] != "encode" && options.positional[0] != "decode")
            err << "vandrel-aka: unknown command " << options.positional[0] << "\n";
        else
            err << "vandrel-aka: " << options.positional[0] << " takes an input and an output file\n";
        err << kUsage;
        return kBadUsage;
    }
    const std::string& command = options.positional[0];
    const std::string& in = options.positional[1];
    const std::string& outPath = options.positional[2];

    std::string key = options.key.value_or(CHelper::KeyText());
    std::string iv(reinterpret_cast<const char*>(CHelper::_key1.data()), CHelper::_key1.size());
    if (options.ivHex) {
        auto bytes = eng::Cipher::FromHex(*options.ivHex);
        if (!bytes || bytes->size() != 16) {
            err << "vandrel-aka: --iv must be 32 hex digits\n";
            return kBadInput;
        }
        iv = *bytes;
    }
    // Encode and Decode check the key too, but failing here comes before the input is read and
    // keeps the message from blaming the input file.
    if (!KeyIsValid(key, &error)) {
        err << "vandrel-aka: " << error << "\n";
        return kBadInput;
    }

    if (!eng::Files::IsFile(in)) {
        err << "vandrel-aka: cannot read " << in << ": no such file\n";
        return kBadInput;
    }
    auto input = eng::Files::Read(in);
    if (!input) {
        err << "vandrel-aka: cannot read " << in << "\n";
        return kBadInput;
    }
    auto result = command == "encode" ? Encode(*input, key, iv, &error) : Decode(*input, key, iv, &error);
    if (!result) {
        err << "vandrel-aka: cannot " << command << " " << in << ": " << error << "\n";
        return kBadInput;
    }
    if (!CHelper::WriteFile(outPath, *result)) {
        err << "vandrel-aka: cannot write " << outPath << "\n";
        return kBadInput;
    }
    out << (command == "encode" ? "encoded " : "decoded ") << in << " (" << input->size() << " bytes) to "
        << outPath << " (" << result->size() << " bytes)\n";
    return kOk;
}

}  // namespace aka
