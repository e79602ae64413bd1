#pragma once
// What a step below the phases answers: its value, or the reason why there
// is none, a text that its caller reports as it stands. Result<> is the form
// of a check: nothing, or the reason.
#include <concepts>
#include <string>
#include <utility>
#include <variant>

// The reason a step failed, given where its Result is expected.
struct Failure {
    std::string Reason;
};

template <typename T = std::monostate>
class Result {
  public:
    // A check that found nothing.
    Result() requires std::same_as<T, std::monostate>
    = default;
    Result(T value) : State(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : State(std::in_place_index<1>, std::move(failure.Reason)) {}

    bool HasValue() const { return State.index() == 0; }
    explicit operator bool() const { return HasValue(); }
    // Only when HasValue.
    const T& Value() const { return std::get<0>(State); }
    // Only when not HasValue.
    const std::string& Reason() const { return std::get<1>(State); }

  private:
    std::variant<T, std::string> State;
};
