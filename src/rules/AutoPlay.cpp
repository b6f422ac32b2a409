/*
 * Plays the table to its end one move at a time, as a coroutine that never finishes by itself. It
 * holds references, so rule and host must outlive it.
 */
#include "rules/AutoPlay.h"

#include "rules/DataSolitaireRule.h"
#include "table/Durations.h"

namespace rules {

engine::Task AutoPlayRoutine(DataSolitaireRule& rule, TableHost& host) {
    co_await engine::NextLateUpdate();
    rule.SortDeckCardList();
    while (true) {
        if (host.CanClick()) {
            rule.AutoPlayOneMove();
        }
        // Waiting outside the condition lets the loop yield even while clicks are blocked.
        co_await engine::WaitSeconds(table::Durations::kAutoPlayStep);
    }
}

}  // namespace rules
