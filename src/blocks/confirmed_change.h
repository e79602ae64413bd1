#pragma once
// A change is reported only on evidence taken twice: one damaged answer
// (a byte flipped on the line, a controller's slip) is no change. A block
// whose evidence looks changed is read a second time; that costs one more
// request for such a block only.
#include <functional>
#include <string>

#include "core/result.h"

// The second take of the evidence when it equals the first: the change
// stands. Why it does not otherwise: the second take's failure, or the text
// differs gives for the second value that differs from the first.
template <typename Value, typename TakeAgain>
Result<Value> ConfirmedChange(const Value& first, TakeAgain takeAgain,
                              const std::function<std::string(const Value& second)>& differs) {
    Result<Value> second = takeAgain();
    if (second && !(second.Value() == first)) return Failure{differs(second.Value())};
    return second;
}
