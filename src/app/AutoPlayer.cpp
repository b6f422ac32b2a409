/*
 * Plays whole games by sending pointer events through `inject_` and watching the table until it
 * settles. For each game, PlayGame deals, tries the solver's line, falls back to the simple player
 * when there is none, and presses the auto-complete button if it shows. The rules are only asked
 * which move is possible; the moves themselves go through taps and drags. Each game leaves one
 * entry in `results_`, which Report and Summary print.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "data/DataGameUser.h"
#include "engine/Engine.h"
#include "engine/template/Template.h"
#include "game/GameNumbers.h"
#include "game/UIControl.h"
#include "game/UIGame.h"
#include "rules/DataSolitaireRule.h"
#include "solver/DealLine.h"
#include "solver/Position.h"
#include "solver/Solver.h"
#include "ui/VexaView.h"

namespace app {
namespace {

// How far the solver may search a deal before the simple player takes it.
constexpr uint64_t kSolverNodes = 3'000'000;
// A game the simple player has not finished after this many moves is given up.
constexpr int kMaxSimpleMoves = 600;
// Frames of a drag: out past the drag threshold first, then to the target.
constexpr int kDragOutFrames = 3;
constexpr int kDragFrames = 6;
// A card is gripped on the strip that the card above it leaves uncovered.
constexpr engine::Vec2 kGrip{0, 52};

using rules::CardAnchor;

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, Inject inject, Options options, std::ostream& out)
    : onVirtualClock(engine.platform().ClockIsVirtual()),
      engine_(engine),
      inject_(std::move(inject)),
      options_(options),
      out_(out),
      solver_(options_.solve) {}

// Dereferences the controller and its game screen unchecked, so it may be used only after the wait
// at the start of Run has passed.
game::UIGame& AutoPlayer::Game() const {
    return *game::UIControl::gUIControl->uiGame;
}

engine::Task AutoPlayer::Run() {
    co_await engine::WaitUntil([] {
        const game::UIControl* control = game::UIControl::gUIControl;
        return control && control->uiGame && control->uiGame->isLogined;
    });
    for (int number = 1; number <= options_.games; ++number) {
        co_await PlayGame();
        // back() is valid because PlayGame adds exactly one result on its way to the end.
        Report(results_.back(), number);
    }
    Summary();
    engine_.Quit();
}

engine::Task AutoPlayer::PlayGame() {
    CloseDialogs();
    Game().DealNewClassicGame();
    co_await WaitForRest();
    bool finished = false;
    if (options_.useSolver) {
        co_await PlaySolverLine(finished);
    }
    // `finished` means that a winning line was found and followed, not that the game is over: the
    // line may have stopped early because auto-complete became available.
    if (!finished) {
        co_await PlaySimple();
    }
    if (!Game().isWin && Game().AutoPlayButtonShown()) {
        co_await FinishWithAutoComplete();
    }
    co_await WaitForRest();
    const game::UIGame& g = Game();
    results_.push_back({g.isWin, g.moveNum, g.scoreNum, g.timeNum, player_});
    // The win dialog opens 0.2 s after the last card.
    co_await engine::WaitSeconds(0.5);
    CloseDialogs();
}

// Leaves `finished` false, with no move made, when the saved deal does not have 52 cards or the
// solver returns no win; the simple player then starts from the untouched deal.
engine::Task AutoPlayer::PlaySolverLine(bool& finished) {
    const std::vector<int32_t>& order =
        data::DataGameUser::Instance()->GetDataGamePlayingSave().lastGameCardList;
    if (order.size() != 52) {
        co_return;
    }
    solver::Deal deal;
    std::copy(order.begin(), order.end(), deal.order.begin());
    solver::SolveLimits limits;
    // On a virtual clock only the nodes count, so that two runs play the same games.
    limits.maxMilliseconds = onVirtualClock ? 0 : options_.solverMilliseconds;
    limits.maxNodes = kSolverNodes;
    solver_.Start(solver::dealtPosition(deal, Game().isDraw3Card ? 3 : 1), limits);
    if (onVirtualClock) {
        // Blocks the thread, so no virtual frame passes during the search. On a real clock the
        // other branch checks between frames instead, and the window keeps running.
        solver_.WaitUntilIdle();
    } else {
        const auto decided = [this] { return !solver_.Busy(); };
        co_await engine::WaitUntil(decided);
    }
    const std::optional<solver::SolveResult> plan = solver_.TakeResult();
    if (!plan || plan->verdict != solver::Verdict::Won) {
        co_return;
    }
    player_ = "solver";
    finished = true;
    for (const solver::GameMove& m : plan->moves) {
        // The button can show before the plan is played out. The remaining moves are then dropped
        // and PlayGame presses it.
        if (Game().isWin || Game().AutoPlayButtonShown()) {
            break;
        }
        co_await MakeMove(m.from, m.to, m.count);
        co_await WaitForRest();
    }
}

// Makes one tap per pass and chooses again from the settled table. It ends on a win, when
// auto-complete shows, when no useful tap is left, or at the move limit.
engine::Task AutoPlayer::PlaySimple() {
    player_ = "simple";
    // Tells whether a card has been moved since the waste was last turned back. Drawing from the
    // stock does not count, so a full pass through the stock without a move ends the game instead
    // of repeating forever.
    bool progress = false;
    for (int made = 0; made < kMaxSimpleMoves && !Game().isWin; ++made) {
        co_await WaitForRest();
        if (Game().AutoPlayButtonShown()) {
            co_return;
        }
        bool giveUp = false;
        engine::Vec2 point;
        rules::DataSolitaireRule& rule = Game().solitaireRule;
        // Foundations first: the waste's top card, then each column's.
        const auto toFoundation = [&rule](const table::UICard* card) {
            const rules::UISlot* target = card && card->flip ? rule.GetAvailableSlot(*card) : nullptr;
            return target && target->type == CardAnchor::WIN_SLOT_TYPE;
        };
        const table::UICard* choice = nullptr;
        if (toFoundation(rule.drawSlot->Peek())) {
            choice = rule.drawSlot->Peek();
        }
        for (const rules::UIPlaySlot* column : rule.playSlot) {
            if (!choice && toFoundation(column->Peek())) {
                choice = column->Peek();
            }
        }
        // Then a column's open run onto another column when it turns a card or empties a column
        // for a king.
        for (const rules::UIPlaySlot* column : rule.playSlot) {
            if (choice) {
                break;
            }
            const auto& cards = column->cardList;
            const auto open =
                std::find_if(cards.begin(), cards.end(), [](const table::UICard* c) { return c->flip; });
            // Skips columns without an open card and those whose open run starts at their first
            // card. A run chosen here therefore has a face-down card right below it, which the
            // move uncovers.
            if (open == cards.end() || open == cards.begin()) {
                continue;
            }
            if (rule.GetAvailablePlaySlot(**open)) {
                choice = *open;
            }
        }
        // Then the waste onto a column.
        if (!choice && rule.drawSlot->Peek() && rule.GetAvailableSlot(*rule.drawSlot->Peek())) {
            choice = rule.drawSlot->Peek();
        }
        if (choice) {
            progress = true;
            point = CardPoint(*choice);
        } else if (rule.deckSlot->Peek()) {
            point = CardPoint(*rule.deckSlot->Peek());
        } else if (rule.drawSlot->Count() > 0 && progress) {
            // Cleared with each turn of the waste, so the next turn needs another moved card
            // first.
            progress = false;
            point = NodePoint(*rule.deckSlot->parentTrans->Find("mFrame"));
        } else {
            giveUp = true;
        }
        if (giveUp) {
            co_return;
        }
        co_await Tap(point);
    }
}

// Comes back only once the game is won, since the wait has no time limit.
engine::Task AutoPlayer::FinishWithAutoComplete() {
    if (engine::Node* button = Game().mBtnAutoPlay) {
        co_await Tap(NodePoint(*button));
    }
    co_await engine::WaitUntil([this] { return Game().isWin; });
}

// Carries out one solver move, given as slot codes and a number of cards. It prefers a tap and
// drags only when a tap would send the card elsewhere.
engine::Task AutoPlayer::MakeMove(int from, int to, int count) {
    rules::DataSolitaireRule& rule = Game().solitaireRule;
    if (from == CardAnchor::DECK_SLOT_UC) {
        co_await Tap(CardPoint(*rule.deckSlot->Peek()));
        co_return;
    }
    if (to == CardAnchor::DECK_SLOT_UC) {
        co_await Tap(NodePoint(*rule.deckSlot->parentTrans->Find("mFrame")));
        co_return;
    }
    rules::UISlot& source = *rule.GetSlotByUC(from);
    // The moved run is the last `count` cards, gripped at its first one: with 7 cards in the slot
    // and a count of 3, that is index 4.
    table::UICard& card = *source.cardList[source.Count() - count];
    // Asks the rules which slot they would pick for this card. The tap is used only if that is the
    // slot in the plan, for instance not when a foundation is offered but the plan names a column.
    const rules::UISlot* tapTarget =
        count == 1 ? rule.GetAvailableSlot(card) : rule.GetAvailablePlaySlot(card);
    if (tapTarget && tapTarget->uc == to) {
        co_await Tap(CardPoint(card));
        co_return;
    }
    const rules::UISlot& target = *rule.GetSlotByUC(to);
    // An empty slot has no top card to aim at, so its own position is used.
    const engine::Vec2 at = target.Peek() ? target.Peek()->GetPosition() : target.GetPosition();
    engine::Node* table = Game().tableParent;
    // Both points go through the same transform and are subtracted, which leaves the distance in
    // screen units. Adding it to the grip point moves the card by that distance, wherever it is
    // held.
    const engine::Vec2 shift = table->LocalToScreen().Apply(at + engine::Vec2{0, -20}) -
                               table->LocalToScreen().Apply(card.GetPosition());
    co_await Drag(card, CardPoint(card) + shift);
}

// Press and release fall in separate frames at the same point, so the pointer does not move
// between them.
engine::Task AutoPlayer::Tap(engine::Vec2 screen) {
    inject_({engine::InputKind::PointerDown, 0, screen});
    co_await engine::NextFrame();
    inject_({engine::InputKind::PointerUp, 0, screen});
    co_await engine::NextFrame();
}

engine::Task AutoPlayer::Drag(const table::UICard& card, engine::Vec2 toScreen) {
    // Read once before the press, because the card's own position can change while it is dragged.
    const engine::Vec2 from = CardPoint(card);
    const engine::Vec2 out = from + engine::Vec2{40, 40};
    inject_({engine::InputKind::PointerDown, 0, from});
    co_await engine::NextFrame();
    for (int i = 1; i <= kDragOutFrames; ++i) {
        inject_({engine::InputKind::PointerMove, 0, Lerp(from, out, i / static_cast<float>(kDragOutFrames))});
        co_await engine::NextFrame();
    }
    // The steps run from 1 to kDragFrames, so the last one has the factor 6/6 and lands on the
    // target before the release.
    for (int i = 1; i <= kDragFrames; ++i) {
        inject_(
            {engine::InputKind::PointerMove, 0, Lerp(out, toScreen, i / static_cast<float>(kDragFrames))});
        co_await engine::NextFrame();
    }
    inject_({engine::InputKind::PointerUp, 0, toScreen});
    co_await engine::NextFrame();
}

engine::Task AutoPlayer::WaitForRest() {
    // Gives the input just sent a frame to act; otherwise the table could still look at rest from
    // before the move.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([this] { return Game().IsTableAtRest() && Game().TakesKeys(); });
    if (options_.pause > 0) {
        co_await engine::WaitRealSeconds(options_.pause);
    }
}

// The grip is an offset in the card's own space, so it follows the card's place and scale on the
// screen.
engine::Vec2 AutoPlayer::CardPoint(const table::UICard& card) const {
    return card.node()->LocalToScreen().Apply(kGrip);
}

engine::Vec2 AutoPlayer::NodePoint(const engine::Node& node) const {
    return node.LocalToScreen().Apply({0, 0});
}

// Closes only views that are showing and not already destroyed; other children of the float canvas
// are left alone.
void AutoPlayer::CloseDialogs() {
    for (const auto& child : game::UIControl::gUIControl->canvasFloat->children()) {
        auto* view = child->GetComponent<ui::VexaView>();
        if (view && !child->IsDestroyed() && view->IsShow()) {
            view->Close(false);
        }
    }
}

void AutoPlayer::Report(const AutoplayGame& g, int number) {
    out_ << "game " << number << ": " << (g.won ? "won " : "lost") << "  moves " << std::setw(3) << g.moves
         << "  score " << std::setw(5) << g.score << "  time " << game::ClockText(g.seconds) << "  ("
         << g.player << ")" << std::endl;
}

// The averages cover lost games too. Integer division cuts the fraction off, so 2 wins in 3 games
// print as 66%, and with no games played the guards give 0 instead of dividing by zero.
void AutoPlayer::Summary() {
    const int played = static_cast<int>(results_.size());
    int won = 0;
    long moves = 0;
    long score = 0;
    long seconds = 0;
    for (const AutoplayGame& g : results_) {
        won += g.won ? 1 : 0;
        moves += g.moves;
        score += g.score;
        seconds += g.seconds;
    }
    const auto average = [played](long total) { return played ? static_cast<int>(total / played) : 0; };
    out_ << "autoplay: " << won << " of " << played << " games won (" << (played ? 100 * won / played : 0)
         << "%), average " << average(moves) << " moves, score " << average(score) << ", time "
         << game::ClockText(average(seconds)) << std::endl;
}

}  // namespace app
