#pragma once
// A node script holding named fonts for lookup.
// Template field "fontList": the fonts' asset names, in order.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "screens/NamedAssetList.h"

class FontList : public eng::Component {
public:
    NamedAssetList<eng::FontPtr> fontList;

    // The first font named exactly `name`, or none.
    eng::FontPtr GetFont(const std::string& name) { return fontList.Named(name); }
    void AddFont(eng::FontPtr font) { fontList.Add(std::move(font)); }
    std::vector<std::string> GetAllName() { return fontList.Names(); }
    // The names, each followed by "\n".
    std::string GetAllNameString() { return fontList.NamesText(); }

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;
};
