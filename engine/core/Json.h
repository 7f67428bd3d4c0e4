#pragma once
// JSON values with reference semantics.
//
// A `Json` is a shared handle to a `JsonValue`; the empty handle (nullptr) is
// "none", an absent value. Taking a value out of an object or array hands
// back the very same value that stays in it, so changing it changes the bag,
// and two handles can be compared for identity with ==. Object members keep
// their insertion order; lookups walk them in order.
//
// "Missing" means either none or a JSON null; `IsMissing` is the one test.
//
// Numbers keep whether they were integral when read, and the text they were
// read from (NumberText); the compact writer puts integral values without a
// fraction (150.0 is written 150) and other values in their shortest
// round-trip form. Strings are written with JSON escapes;
// text outside ASCII stays UTF-8.
//
// Nesting: text nested deeper than kJsonMaxDepth arrays and objects is not
// valid JSON here (Parse fails), so no file can build a tree that recursion
// over it would overflow the stack on. Freeing a value and writing it do not
// recurse at all, so even a tree built deeper in code is freed and written.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class JsonValue;
// The deepest nesting of arrays and objects that Parse accepts.
inline constexpr std::size_t kJsonMaxDepth = 512;
using Json = std::shared_ptr<JsonValue>;

enum class JsonType { Null, Bool, Number, String, Array, Object };

class JsonValue {
public:
    using Member = std::pair<std::string, Json>;

    JsonValue() = default;
    JsonValue(const JsonValue&) = default;
    JsonValue& operator=(const JsonValue&) = default;
    // Frees nested values without recursion (see the nesting note above).
    ~JsonValue();

    // Makers.
    static Json Null();
    static Json Bool(bool v);
    static Json Number(double v);
    static Json Int(std::int64_t v);
    static Json String(std::string v);
    static Json Array();
    static Json Object();
    static Json Of(bool v) { return Bool(v); }
    static Json Of(int v) { return Int(v); }
    static Json Of(std::int64_t v) { return Int(v); }
    static Json Of(float v) { return Number(v); }
    static Json Of(double v) { return Number(v); }
    static Json Of(const char* v) { return String(v); }
    static Json Of(std::string v) { return String(std::move(v)); }

    // Parses JSON text; none (and *error set) when it is not valid JSON or
    // nests deeper than kJsonMaxDepth.
    static Json Parse(std::string_view text, std::string* error = nullptr);

    JsonType Type() const { return type_; }
    bool IsNull() const { return type_ == JsonType::Null; }
    bool IsBool() const { return type_ == JsonType::Bool; }
    bool IsNumber() const { return type_ == JsonType::Number; }
    bool IsString() const { return type_ == JsonType::String; }
    bool IsArray() const { return type_ == JsonType::Array; }
    bool IsObject() const { return type_ == JsonType::Object; }

    // Scalar reads; a value of another type reads as false, 0 or "".
    bool AsBool() const { return type_ == JsonType::Bool && bool_; }
    double AsNumber() const { return type_ == JsonType::Number ? number_ : 0.0; }
    bool IsIntegral() const;
    // The number as a 64-bit integer (truncated; 0 for a value out of range).
    std::int64_t AsInt() const;
    const std::string& AsString() const;

    // Arrays. At() is none outside the list.
    std::size_t Size() const;  // members of an object, items of an array, else 0
    Json At(std::size_t index) const;
    void Push(Json item);  // no effect on a value that is not an array
    std::vector<Json>& Items() { return items_; }
    const std::vector<Json>& Items() const { return items_; }

    // Objects. Get() returns the stored value itself (it may be a JSON null),
    // none when the key is absent or this is not an object.
    Json Get(std::string_view key) const;
    bool Has(std::string_view key) const;
    // Replaces the value in place (keeping the key's position) or appends it.
    // Setting none removes the key. No effect on a value that is not an object.
    void Set(std::string_view key, Json value);
    bool Remove(std::string_view key);
    std::vector<Member>& Members() { return members_; }
    const std::vector<Member>& Members() const { return members_; }

    // Compact JSON text: no white space between tokens.
    std::string Dump() const;
    // A number as the parsed text wrote it ("5.0", "1e3"); the compact form
    // for a number made in code; "" for a value that is no number.
    std::string NumberText() const;
    // A deep copy.
    Json Clone() const;

private:
    JsonType type_ = JsonType::Null;
    bool bool_ = false;
    bool integral_ = false;
    double number_ = 0.0;
    std::int64_t int_ = 0;
    std::string numberText_;  // a parsed fraction or exponent number's own text
    std::string string_;
    std::vector<Json> items_;
    std::vector<Member> members_;

    friend class JsonBuilder;
};

// True for none and for JSON null.
inline bool IsMissing(const Json& v) { return !v || v->IsNull(); }

// The member under key, or none when obj is none, not an object, or the key
// is missing (absent or null).
Json JsonGet(const Json& obj, std::string_view key);

// Compact text of a value; "null" for none.
std::string JsonText(const Json& v);

// Structural equality (numbers by value, objects member by member in order).
bool JsonEquals(const Json& a, const Json& b);

}  // namespace eng
