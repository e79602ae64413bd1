#pragma once
// How one phase of a run ended. The run goes on only after Done; any other
// outcome ends it, in the one teardown of the run sequence.
#include <string>
#include <utility>

struct PhaseOutcome {
    enum class Kind {
        Done,       // the next phase may start
        Ended,      // the run goes no further: the phase has reported why
        Abandoned,  // a connected run ends at once: Error goes into the document, which ends early
    };
    Kind State = Kind::Done;
    std::string Error;

    static PhaseOutcome Next() { return {}; }
    static PhaseOutcome End() { return {Kind::Ended, {}}; }
    static PhaseOutcome Abandon(std::string error) { return {Kind::Abandoned, std::move(error)}; }
    bool GoesOn() const { return State == Kind::Done; }
};
