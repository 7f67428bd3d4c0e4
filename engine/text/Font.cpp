#include "engine/text/Font.h"

namespace eng {

FontPtr Font::Create(std::string name, std::vector<std::vector<std::uint8_t>> files) {
    auto f = std::make_shared<Font>();
    f->name = std::move(name);
    f->files.reserve(files.size());
    for (auto& file : files)  // moved, not copied: fonts are megabytes
        f->files.push_back(std::make_shared<const std::vector<std::uint8_t>>(std::move(file)));
    return f;
}

}  // namespace eng
