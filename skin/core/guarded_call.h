#pragma once
// The engine's boundary with the program it runs in. Whatever goes wrong in
// a call into the engine (an allocation that fails, any other exception)
// ends that call with its failure answer; it never reaches the program's
// code or its message loop, where it would end the program.
#include <type_traits>
#include <utility>

// Runs `body` and returns its result; when it throws, returns what `failure`
// gives instead: a value of the body's type, or a callable that computes one
// (for a window procedure, passing the message on as if unskinned). A
// failure answer that throws in its turn gives the type's zero value.
template <class Body, class Failure>
auto GuardedCall(Body&& body, Failure&& failure) noexcept -> std::invoke_result_t<Body&> {
    using Result = std::invoke_result_t<Body&>;
    try {
        return body();
    } catch (...) {
    }
    if constexpr (std::is_invocable_v<Failure&>) {
        try {
            return static_cast<Result>(failure());
        } catch (...) {
            if constexpr (!std::is_void_v<Result>) return Result{};
        }
    } else {
        return static_cast<Result>(std::forward<Failure>(failure));
    }
}

// The same for a call without an answer: a failure simply ends it.
template <class Body>
void GuardedCall(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}
