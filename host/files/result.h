#pragma once
// The host's one way of answering "done, or why not": a Result<T> holds a value or the error
// text that says why there is none; Status is the same without a value. Both read the right
// way round (`if (!result) return result.error();`) and cannot be dropped unread.

#include <optional>
#include <string>
#include <utility>

namespace zumi {

// The error side of any Result: `return fail("why");`.
struct Failure {
    std::string message;
};
inline Failure fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T&& operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // Meaningful only on failure.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    explicit operator bool() const { return !failed_; }
    // Meaningful only on failure.
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

using Status = Result<void>;

// Success without a value: `return done();`.
inline Status done() { return {}; }

}  // namespace zumi
