#include "table/CardTheme.h"

#include <cstdio>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace table {
namespace {

constexpr engine::Vec2 kCardSize{88, 124};
const char* const kSuitWords[] = {"Spades", "Heart", "Clubs", "Diamonds"};

engine::Node* Filled(engine::Node* parent, const std::string& name, engine::Color color) {
    engine::Node* n = parent->CreateChild(name);
    n->SetSizeDelta(kCardSize);
    auto* image = n->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->SetColor(color);
    return n;
}

engine::Node* DrawnFront(int index, engine::Node* parent) {
    engine::Node* face = Filled(parent, FrontLayoutName(index), engine::Color::White());
    for (const char* word : kSuitWords) {
        engine::Node* suit = face->CreateChild(std::string(word) + "_N");
        suit->SetSizeDelta(kCardSize);
        suit->SetActive(false);
        engine::Node* number = suit->CreateChild("Suit_Number");
        number->SetSizeDelta({0, 0});
        number->AddComponent<engine::Image>()->raycastTarget = false;
        engine::Node* label = suit->CreateChild("Label");
        label->SetSizeDelta(kCardSize);
        auto* text = label->AddComponent<engine::Text>();
        text->SetFontSize(30);
    }
    return face;
}

engine::Node* DrawnBack(int index, engine::Node* parent) {
    const float shade = 0.25f + 0.03f * static_cast<float>(index % 10);
    return Filled(parent, "CardBack_" + std::to_string(index), {0.1f, shade, 0.55f, 1});
}

std::string RankWord(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

void LabelDrawnFace(engine::Node* suitObject, int rank, int suit) {
    engine::Node* label = suitObject->Find("Label");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        return;
    }
    static const char* const kSuitLetters[] = {"S", "H", "C", "D"};
    const bool red = suit % 2 == 0;
    text->SetText(RankWord(rank) + (suit >= 1 && suit <= 4 ? kSuitLetters[suit - 1] : ""));
    text->SetColor(red ? engine::Color{0.8f, 0.1f, 0.1f, 1} : engine::Color::Black());
}

CardTheme Drawn() {
    CardTheme t;
    t.getFrontByIndex = DrawnFront;
    t.getBackByIndex = DrawnBack;
    t.GetRankImageByRank1 = [](int) { return std::string(); };
    t.GetRankImageByRank2 = [](int, int) { return std::string(); };
    t.labelFace = LabelDrawnFace;
    return t;
}

CardTheme& Current() {
    static CardTheme theme = Drawn();
    return theme;
}

}  // namespace

CardTheme& GetCardTheme() {
    return Current();
}

void ResetCardTheme() {
    Current() = Drawn();
}

std::string FrontLayoutName(int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string("CardFront_") + digits + "(Clone)";
}

}  // namespace table
