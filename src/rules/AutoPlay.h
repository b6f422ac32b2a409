#pragma once

#include "engine/Task.h"

namespace rules {

class DataSolitaireRule;
class TableHost;

// The auto-complete routine the game screen runs after its button: the stock sorted once, then
// one step every 0.1 s whenever cards accept input. It runs until the win stops it.
engine::Task AutoPlayRoutine(DataSolitaireRule& rule, TableHost& host);

}  // namespace rules
