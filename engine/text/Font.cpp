/*
 * Builds a shared Font from moved-in data, leaving its handle 0, not loaded.
 */
#include "engine/text/Font.h"

namespace eng {

FontPtr Font::Create(std::string name, std::vector<std::vector<std::uint8_t>> files) {
    auto f = std::make_shared<Font>();
    f->name = std::move(name);
    f->files = std::move(files);
    return f;
}

}  // namespace eng
