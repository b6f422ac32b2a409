/*
 * Holds one shared CardTheme, built on first use from functions that forward to the sprite pool;
 * callers get a reference to it and may swap its functions until a reset.
 */
#include "table/CardTheme.h"

#include "theme/ThemeNames.h"
#include "theme/UISpritePool.h"

namespace table {
namespace {

theme::UISpritePool* Pool() {
    return theme::UISpritePool::Instance();
}

// Faces, backs and rank pictures from the theme resources.
CardTheme FromThemeResources() {
    CardTheme t;
    // The pool is looked up at each call instead of captured, so the theme can be built before
    // there is a pool; without one, nodes come back null and picture names empty.
    t.getFrontByIndex = [](int index, engine::Node* parent) {
        theme::UISpritePool* pool = Pool();
        return pool ? pool->getFrontByIndex(parent, index) : nullptr;
    };
    t.getBackByIndex = [](int index, engine::Node* parent) {
        theme::UISpritePool* pool = Pool();
        return pool ? pool->getBackByIndex(parent, index) : nullptr;
    };
    t.GetRankImageByRank1 = [](int rank) {
        theme::UISpritePool* pool = Pool();
        return pool ? pool->GetRankImageByRank1(rank) : std::string();
    };
    t.GetRankImageByRank2 = [](int rank, int suit) {
        theme::UISpritePool* pool = Pool();
        return pool ? pool->GetRankImageByRank2(rank, suit) : std::string();
    };
    return t;
}

CardTheme& Current() {
    static CardTheme theme = FromThemeResources();
    return theme;
}

}  // namespace

CardTheme& GetCardTheme() {
    return Current();
}

void ResetCardTheme() {
    // Assigns into the same object, so references from GetCardTheme stay valid and see the
    // restored functions.
    Current() = FromThemeResources();
}

std::string FrontLayoutName(int index) {
    return theme::FrontLayout(index) + "(Clone)";
}

}  // namespace table
