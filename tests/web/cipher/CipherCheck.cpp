// vandrel-cipher-check: the web build's eng::Cipher run over a list of cases,
// for tests/web/CipherCrossCheckTest.cpp to hold against the desktop's.
// Reads CASES (one a line: "E" or "D", then key, IV and data, each "x" and
// its hex digits, so that no field is empty) and
// writes OUT: one line per case, the result in hex or "none".
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/io/Cipher.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vandrel-cipher-check CASES OUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    if (!in || !out) {
        std::cerr << "vandrel-cipher-check: cannot open " << (in ? argv[2] : argv[1]) << "\n";
        return 2;
    }
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string op, key, iv, data;
        if (!(fields >> op >> key >> iv >> data)) continue;
        auto hex = [](const std::string& field) {
            return field.starts_with('x') ? eng::Cipher::FromHex(std::string_view(field).substr(1)) : std::nullopt;
        };
        auto k = hex(key), v = hex(iv), d = hex(data);
        std::optional<std::string> result;
        if (k && v && d)
            result = op == "E" ? eng::Cipher::Aes256CbcEncrypt(*d, *k, *v) : eng::Cipher::Aes256CbcDecrypt(*d, *k, *v);
        out << (result ? eng::Cipher::ToHex(*result) : std::string("none")) << "\n";
        ++cases;
    }
    std::cout << "vandrel-cipher-check: " << cases << " cases\n";
    return out ? 0 : 1;
}
