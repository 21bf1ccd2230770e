// ContentValue: kind tests, accessors and look-ups on the parsed JSON of a content file.
#include "engine/content/content_value.h"

#include "engine/content/detail/content_messages.h"
#include "engine/content/detail/content_value_access.h"

namespace tusk {
namespace {

using nlohmann::json;

// Null for an absent value, so callers test `node` or the kind before they dereference the result.
const json* JsonOf(const ContentValue& value) { return value ? &ContentValueAccess::Json(value) : nullptr; }

}  // namespace

bool ContentValue::IsNull() const { return node && JsonOf(*this)->is_null(); }
bool ContentValue::IsBool() const { return node && JsonOf(*this)->is_boolean(); }
bool ContentValue::IsNumber() const { return node && JsonOf(*this)->is_number(); }
// Goes by how the number was written: 3 is an integer, 3.0 is not. Unsigned values count as
// integers too.
bool ContentValue::IsInteger() const { return node && JsonOf(*this)->is_number_integer(); }
bool ContentValue::IsString() const { return node && JsonOf(*this)->is_string(); }
bool ContentValue::IsArray() const { return node && JsonOf(*this)->is_array(); }
bool ContentValue::IsObject() const { return node && JsonOf(*this)->is_object(); }

// The accessors assert the kind and do not convert between kinds, so callers test with the
// matching Is function first.
bool ContentValue::AsBool() const {
    assert(IsBool());
    return JsonOf(*this)->get<bool>();
}

// Takes integers as well as fractions, since IsNumber covers both.
double ContentValue::AsDouble() const {
    assert(IsNumber());
    return JsonOf(*this)->get<double>();
}

float ContentValue::AsFloat() const {
    assert(IsNumber());
    return JsonOf(*this)->get<float>();
}

std::optional<int64_t> ContentValue::AsInt64() const {
    assert(IsInteger());
    const json& value = *JsonOf(*this);
    // Unsigned first: get<int64_t> would wrap values past its range.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    // Reached by negative numbers and by unsigned ones up to INT64_MAX; 9223372036854775808, one
    // past it, has already returned nullopt.
    return value.get<int64_t>();
}

const std::string& ContentValue::AsString() const {
    assert(IsString());
    return JsonOf(*this)->get_ref<const std::string&>();
}

// The kind test matters: the JSON library reports size 1 for a string or number, which here counts
// as 0.
size_t ContentValue::Size() const { return IsArray() || IsObject() ? JsonOf(*this)->size() : 0; }

ContentValue ContentValue::operator[](size_t index) const {
    assert(IsArray() && index < Size());
    // Children carry the same `pointers` as their parent, which lets them name their place in the
    // file.
    return ContentValueAccess::Wrap((*JsonOf(*this))[index], *pointers);
}

// Absent for a missing key and also for a value that is not an object, so look-ups can be chained
// without a test at each step. A key written as null is found and is a present value.
ContentValue ContentValue::Find(std::string_view key) const {
    if (!IsObject()) return {};
    const json& object = *JsonOf(*this);
    auto found = object.find(key);
    if (found == object.end()) return {};
    return ContentValueAccess::Wrap(*found, *pointers);
}

// Members come in key order, not in the order of the file, because the parsed object is a sorted
// map.
std::vector<ContentMember> ContentValue::Members() const {
    std::vector<ContentMember> members;
    if (!IsObject()) return members;
    const json& object = *JsonOf(*this);
    members.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        members.push_back({it.key(), ContentValueAccess::Wrap(*it, *pointers)});
    return members;
}

// An absent value and the root both give an empty string.
std::string ContentValue::Pointer() const { return node ? pointers->PointerOf(*JsonOf(*this)) : std::string(); }

std::string ContentValue::Dump() const { return node ? JsonOf(*this)->dump() : std::string(); }

// Words the value for the "found" side of an error message: [1, 2, 3] reads "an array of 3", a
// long string is cut by QuoteForMessage, and numbers, booleans and null appear as JSON.
std::string ContentValue::Describe() const {
    if (!node) return "nothing";
    const json& value = *JsonOf(*this);
    switch (value.type()) {
        case json::value_t::array:
            return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        case json::value_t::string:
            return QuoteForMessage(value.get_ref<const std::string&>());
        default:
            return value.dump();
    }
}

}  // namespace tusk
