// Result<T>: a value or an error message, for loads that can fail on bad content.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tusk {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return a plain value or an Error directly.
    Result(T value) : state(std::move(value)) {}
    Result(Error error) : state(std::move(error)) {}

    bool Ok() const { return std::holds_alternative<T>(state); }
    explicit operator bool() const { return Ok(); }
    // Check Ok() first: std::get throws std::bad_variant_access when the other alternative is
    // held.
    T& Value() { return std::get<T>(state); }
    const T& Value() const { return std::get<T>(state); }
    const std::string& ErrorMessage() const { return std::get<Error>(state).message; }

private:
    std::variant<T, Error> state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    // Inside the initializer, `error` is the parameter, not the member of that name.
    Result(Error error) : error(std::move(error.message)), failed(true) {}

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    // Empty on success, where the general template would throw.
    const std::string& ErrorMessage() const { return error; }

private:
    std::string error;
    // Kept apart from the text so that an Error with an empty message still counts as a failure.
    bool failed = false;
};

}  // namespace tusk
