/*
 * Parses, edits, copies, compares and writes JSON values held through shared handles. Parsing
 * feeds nlohmann's events to a builder, which attaches each new value to the innermost open
 * container and returns the finished root. Object members sit in a list in insertion order, so
 * lookups scan it and writing repeats that order. Numbers carry a double together with an integer
 * form and, when parsed from a fraction or exponent, their source text. Writing and freeing keep
 * their own stacks instead of recursing, so nesting depth does not use up the call stack there.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace eng {

// Builds our values straight from nlohmann's SAX events, so no intermediate
// tree is made and key order is the order of the text.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json root;
    // The containers still open, outermost first. These are handles to the same objects already
    // attached to the tree, so filling the last one fills the tree.
    std::vector<Json> stack;
    // The key last read; the value that follows it in the text is stored under it. A nested object
    // may overwrite it freely, because the outer key was used when that object was attached.
    std::string pendingKey;
    std::string error;

    // False once the value would nest deeper than the limit; the parse then
    // stops and the half-built tree is at most kJsonMaxDepth deep.
    bool Open(Json v) {
        // Only open containers count towards the limit; a scalar inside the deepest allowed one is
        // still accepted.
        if (stack.size() >= kJsonMaxDepth) {
            error = "JSON nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return false;
        }
        Add(std::move(v));
        return true;
    }
    void Add(Json v) {
        if (stack.empty()) {
            root = v;
        } else if (stack.back()->type_ == JsonType::Array) {
            stack.back()->items_.push_back(v);
        } else {
            // Set replaces an existing key, so with {"a":1,"a":2} the later value wins and keeps
            // the first one's place.
            stack.back()->Set(pendingKey, v);
        }
        // A container is pushed after it was attached to its parent; pushed earlier, it would be
        // taken for its own parent.
        if (v->type_ == JsonType::Array || v->type_ == JsonType::Object) stack.push_back(v);
    }
    bool null() override { Add(JsonValue::Null()); return true; }
    bool boolean(bool v) override { Add(JsonValue::Bool(v)); return true; }
    bool number_integer(number_integer_t v) override { Add(JsonValue::Int(v)); return true; }
    bool number_unsigned(number_unsigned_t v) override {
        // nlohmann reports non-negative whole numbers as unsigned. Up to 9223372036854775807 they
        // stay exact as integers; from 9223372036854775808 on they no longer fit and are kept as a
        // double.
        if (v <= static_cast<number_unsigned_t>(INT64_MAX)) Add(JsonValue::Int(static_cast<std::int64_t>(v)));
        else Add(JsonValue::Number(static_cast<double>(v)));
        return true;
    }
    bool number_float(number_float_t v, const string_t& text) override {
        Json number = JsonValue::Number(v);
        number->numberText_ = text;  // "5.0" stays "5.0" for readers of the text
        Add(number);
        return true;
    }
    bool string(string_t& v) override { Add(JsonValue::String(v)); return true; }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
    bool key(string_t& k) override { pendingKey = k; return true; }
    bool end_object() override { stack.pop_back(); return true; }
    bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
    bool end_array() override { stack.pop_back(); return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error = ex.what();
        return false;
    }
};

JsonValue::~JsonValue() {
    // Children whose last handle is ours are moved to a local list and their
    // own children taken from them before they die, so a deep chain is freed
    // in a loop instead of one destructor call per level.
    std::vector<Json> pending;
    // Takes only children nobody else holds. A child with another handle elsewhere just loses ours
    // and keeps its own subtree. The slots left behind are null, which is fine because v is about
    // to die.
    auto take = [&pending](JsonValue& v) {
        for (auto& item : v.items_)
            if (item && item.use_count() == 1) pending.push_back(std::move(item));
        for (auto& m : v.members_)
            if (m.second && m.second.use_count() == 1) pending.push_back(std::move(m.second));
    };
    take(*this);
    while (!pending.empty()) {
        Json v = std::move(pending.back());
        pending.pop_back();
        take(*v);
    }  // v dies here with no children of its own left to free
}

Json JsonValue::Null() { return std::make_shared<JsonValue>(); }
Json JsonValue::Bool(bool v) {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::Bool;
    j->bool_ = v;
    return j;
}
Json JsonValue::Number(double v) {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::Number;
    j->number_ = v;
    // The limit lies just below 2^63 (about 9.223e18), so the cast on the next line cannot
    // overflow. 5.0 counts as integral, 5.5 and infinity do not.
    j->integral_ = std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.2e18;
    j->int_ = j->integral_ ? static_cast<std::int64_t>(v) : 0;
    return j;
}
Json JsonValue::Int(std::int64_t v) {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::Number;
    // The double may be rounded above 2^53; int_ keeps the exact value, and AsInt and Dump use
    // that one.
    j->number_ = static_cast<double>(v);
    j->integral_ = true;
    j->int_ = v;
    return j;
}
Json JsonValue::String(std::string v) {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::String;
    j->string_ = std::move(v);
    return j;
}
Json JsonValue::Array() {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::Array;
    return j;
}
Json JsonValue::Object() {
    auto j = std::make_shared<JsonValue>();
    j->type_ = JsonType::Object;
    return j;
}

// Returns null on failure and then fills error if one was given. The parser's exceptions are
// caught here and turned into the same kind of failure, and a half-built tree is dropped with the
// builder.
Json JsonValue::Parse(std::string_view text, std::string* error) {
    JsonBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
        ok = false;
    }
    if (!ok || !builder.root) {
        if (error) *error = builder.error.empty() ? "invalid JSON" : builder.error;
        return nullptr;
    }
    return builder.root;
}

bool JsonValue::IsIntegral() const { return type_ == JsonType::Number && integral_; }

std::int64_t JsonValue::AsInt() const {
    if (type_ != JsonType::Number) return 0;
    if (integral_) return int_;
    // Casting a double outside the integer range is undefined, so such values and non-finite ones
    // read as 0. Others lose their fraction towards zero: 3.7 gives 3 and -3.7 gives -3.
    if (!std::isfinite(number_) || std::fabs(number_) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(number_);
}

const std::string& JsonValue::AsString() const {
    // The result is a reference, so the fallback must outlive the call; hence the static string.
    static const std::string empty;
    return type_ == JsonType::String ? string_ : empty;
}

std::size_t JsonValue::Size() const {
    if (type_ == JsonType::Array) return items_.size();
    if (type_ == JsonType::Object) return members_.size();
    return 0;
}

Json JsonValue::At(std::size_t index) const {
    if (type_ != JsonType::Array || index >= items_.size()) return nullptr;
    // The handle is shared, not a copy: changing the value through it changes this array. Clone
    // gives an independent one.
    return items_[index];
}

void JsonValue::Push(Json item) {
    // A null handle is stored as a JSON null, so the item still takes up its index.
    if (type_ == JsonType::Array) items_.push_back(item ? item : Null());
}

Json JsonValue::Get(std::string_view key) const {
    if (type_ != JsonType::Object) return nullptr;
    for (auto& m : members_)
        if (m.first == key) return m.second;
    return nullptr;
}

// A member whose value is JSON null counts as present, since its handle is not null.
bool JsonValue::Has(std::string_view key) const { return Get(key) != nullptr; }

// A null handle removes the key, while a JSON null value is stored like any other. An existing key
// keeps its position; a new one goes to the end.
void JsonValue::Set(std::string_view key, Json value) {
    if (type_ != JsonType::Object) return;
    if (!value) {
        Remove(key);
        return;
    }
    for (auto& m : members_) {
        if (m.first == key) {
            m.second = value;
            return;
        }
    }
    members_.emplace_back(std::string(key), value);
}

bool JsonValue::Remove(std::string_view key) {
    if (type_ != JsonType::Object) return false;
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (it->first == key) {
            members_.erase(it);
            return true;
        }
    }
    return false;
}

namespace {
void WriteString(std::string& out, const std::string& s) {
    // nlohmann's serializer gives the standard escapes and keeps UTF-8 as is;
    // invalid UTF-8 is replaced rather than thrown on.
    out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteScalar(std::string& out, const JsonValue& v) {
    switch (v.Type()) {
        case JsonType::Null: out += "null"; break;
        case JsonType::Bool: out += v.AsBool() ? "true" : "false"; break;
        case JsonType::Number:
            // JSON has no form for infinity or NaN, so they are written as null.
            if (!std::isfinite(v.AsNumber())) {
                out += "null";
            } else if (v.IsIntegral()) {
                // Goes through the integer so that large values keep all their digits. A parsed
                // "5.0" is integral too and comes out as "5"; NumberText gives the original text.
                out += std::to_string(v.AsInt());
            } else {
                out += nlohmann::json(v.AsNumber()).dump();
            }
            break;
        case JsonType::String: WriteString(out, v.AsString()); break;
        default: break;
    }
}

// Writes without recursion: one frame per open array or object, holding the
// index of the next child to write.
void WriteValue(std::string& out, const JsonValue& root) {
    struct Frame {
        const JsonValue* value;
        std::size_t next;
    };
    std::vector<Frame> stack;
    // Writes a scalar at once; for a container it writes only the opening bracket and leaves the
    // children to the loop below.
    auto open = [&](const JsonValue* v) {
        if (v->IsArray() || v->IsObject()) {
            out += v->IsArray() ? '[' : '{';
            stack.push_back({v, 0});
        } else {
            WriteScalar(out, *v);
        }
    };
    open(&root);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const JsonValue& v = *f.value;
        // Every child is written, or there were none: an empty array opens and closes as "[]"
        // without a comma.
        if (f.next == v.Size()) {
            out += v.IsArray() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (f.next > 0) out += ',';
        const Json* child = nullptr;
        if (v.IsArray()) {
            // Points into the value's own list and not into the frame, so it stays valid when the
            // push moves the stack.
            child = &v.Items()[f.next];
        } else {
            const auto& m = v.Members()[f.next];
            WriteString(out, m.first);
            out += ':';
            child = &m.second;
        }
        ++f.next;  // f may not outlive the push below
        if (*child) open(child->get());
        else out += "null";
    }
}
}  // namespace

std::string JsonValue::Dump() const {
    std::string out;
    WriteValue(out, *this);
    return out;
}

std::string JsonValue::NumberText() const {
    if (type_ != JsonType::Number) return std::string();
    return numberText_.empty() ? Dump() : numberText_;
}

Json JsonValue::Clone() const {
    // The copy starts with the same child handles as the original; the loops then replace each
    // with a clone of its own, so later edits to one tree do not show in the other.
    auto j = std::make_shared<JsonValue>(*this);
    for (auto& item : j->items_)
        if (item) item = item->Clone();
    for (auto& m : j->members_)
        if (m.second) m.second = m.second->Clone();
    return j;
}

Json JsonGet(const Json& obj, std::string_view key) {
    if (!obj) return nullptr;
    Json v = obj->Get(key);
    // Values that IsMissing reports come back as a null handle, so callers have one case to test.
    // Use Get to tell them apart.
    return IsMissing(v) ? nullptr : v;
}

std::string JsonText(const Json& v) { return v ? v->Dump() : "null"; }

bool JsonEquals(const Json& a, const Json& b) {
    // The same object, or two null handles. Past the next line both are set, so a null handle does
    // not equal a JSON null value.
    if (a == b) return true;
    if (!a || !b) return false;
    if (a->Type() != b->Type()) return false;
    switch (a->Type()) {
        case JsonType::Null: return true;
        case JsonType::Bool: return a->AsBool() == b->AsBool();
        case JsonType::Number: return a->AsNumber() == b->AsNumber();
        case JsonType::String: return a->AsString() == b->AsString();
        case JsonType::Array:
            if (a->Size() != b->Size()) return false;
            for (std::size_t i = 0; i < a->Size(); ++i)
                if (!JsonEquals(a->At(i), b->At(i))) return false;
            return true;
        case JsonType::Object:
            if (a->Size() != b->Size()) return false;
            for (std::size_t i = 0; i < a->Size(); ++i) {
                auto& ma = a->Members()[i];
                auto& mb = b->Members()[i];
                // Members are compared position by position, so order matters: {"a":1,"b":2} does
                // not equal {"b":2,"a":1}.
                if (ma.first != mb.first || !JsonEquals(ma.second, mb.second)) return false;
            }
            return true;
    }
    return false;
}

}  // namespace eng
