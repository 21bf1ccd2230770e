// ContentValue: a read-only view of one value of a content file, knowing its place there for messages.
//
//   if (ContentValue speed = component.Find("speed"); speed && !speed.IsNumber())
//       ctx.Fail(speed.Pointer(), "expected a number, found " + speed.Describe());
//   for (ContentValue key : curve.Elements()) ...          // element i sits at <pointer>/i
//   for (const ContentMember& member : node.Members()) ... // in key order
//
// A view is cheap to copy and valid while the document it comes from lives (a ContentLibrary or a
// ContentTree). A default-made or not-found value is absent: it tests false and is of no kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tusk {

struct ContentMember;
class ContentPointers;

class ContentValue {
public:
    ContentValue() = default;

    explicit operator bool() const { return node != nullptr; }

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;   // integer or not
    bool IsInteger() const;  // written without fraction or exponent
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each asks for its own kind (asserted).
    bool AsBool() const;
    double AsDouble() const;
    float AsFloat() const;
    // The integer when it fits in 64 signed bits.
    std::optional<int64_t> AsInt64() const;
    const std::string& AsString() const;

    // Elements of an array or members of an object; 0 for any other value.
    size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // Element `index` of an array (asserted to be there).
    ContentValue operator[](size_t index) const;
    // Member `key` of an object; absent when there is no such key or this is not an object.
    ContentValue Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return static_cast<bool>(Find(key)); }

    class ElementIterator;
    class ElementRange;
    // The elements of an array, none for any other value.
    ElementRange Elements() const;
    // The members of an object in key order, none for any other value.
    std::vector<ContentMember> Members() const;

    // The JSON pointer of this value in its file: "" for the whole file (and for an absent value),
    // "/objects/3/name". Worked out on request, for messages: loading never needs it otherwise.
    std::string Pointer() const;
    // The value as compact JSON text.
    std::string Dump() const;
    // The value as a message shows it after "found": "ten" (quoted), 3.5, null, an array of 2, an object.
    std::string Describe() const;

private:
    friend struct ContentValueAccess;
    ContentValue(const void* node, const ContentPointers* pointers) : node(node), pointers(pointers) {}

    // The parsed JSON value; only engine/content's sources know its type.
    const void* node = nullptr;
    // The pointers of the file the value belongs to.
    const ContentPointers* pointers = nullptr;
};

struct ContentMember {
    std::string_view key;  // lives as long as the document
    ContentValue value;
};

class ContentValue::ElementIterator {
public:
    ElementIterator(const ContentValue& array, size_t index) : array(&array), index(index) {}
    ContentValue operator*() const { return (*array)[index]; }
    ElementIterator& operator++() {
        ++index;
        return *this;
    }
    bool operator==(const ElementIterator& other) const { return index == other.index; }

private:
    const ContentValue* array;
    size_t index;
};

// Holds its own copy of the array's view, so `for (auto e : value.Find("keys").Elements())` is safe.
class ContentValue::ElementRange {
public:
    explicit ElementRange(ContentValue array) : array(std::move(array)) {}
    ElementIterator begin() const { return {array, 0}; }
    ElementIterator end() const { return {array, array.IsArray() ? array.Size() : 0}; }

private:
    ContentValue array;
};

inline ContentValue::ElementRange ContentValue::Elements() const { return ElementRange(*this); }

}  // namespace tusk
