#pragma once

namespace solver {

// How far a search got with the nodes it was given.
enum class Progress {
    Won,
    Exhausted,  // every state searched without a win
    Paused,     // out of nodes or time; `resume` goes on where it stopped
    Failed      // table full or a step too long to hold: it can prove nothing any more
};

}  // namespace solver
