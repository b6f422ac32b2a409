/*
 * Shows a suit's landing effect under a foundation and owns its node. Create builds and places the
 * node, Play restarts the burst, and the destructor removes the node through Delete.
 */
#include "table/UIPokerDown.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/template/Template.h"
#include "engine/widgets/ParticleBurst.h"

namespace table {
namespace {
constexpr engine::Vec2 kEffectPlace{0, -65};
constexpr double kBurstSeconds = 0.4;
}  // namespace

std::unique_ptr<UIPokerDown> UIPokerDown::Create(engine::Node* parent, int suit, bool isPlay) {
    static const char* const kNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    // Checked first, because suit - 1 indexes kNames below.
    if (suit < 1 || suit > 4 || !parent) {
        engine::Log("UIPokerDown Create Fail");
        return nullptr;
    }
    const std::string resource = std::string("Prefabs/EF_PokerDown_") + kNames[suit - 1];
    engine::Node* n = engine::Instantiate(resource, parent);
    if (!n) {
        // Dropping the 8 characters of "Prefabs/" names the substitute node
        // "EF_PokerDown_Hearts(Clone)" for suit 2, for example.
        n = parent->CreateChild(resource.substr(8) + "(Clone)");
    }
    std::unique_ptr<UIPokerDown> effect(new UIPokerDown());
    effect->node_ = n->GetRef();
    effect->suit_ = suit;
    n->SetPosition(kEffectPlace);
    n->SetScale({1, 1});
    n->SetActive(true);
    if (isPlay) {
        effect->Play();
    }
    return effect;
}

UIPokerDown::~UIPokerDown() {
    Delete();
}

void UIPokerDown::Play() {
    engine::Node* n = node_.get();
    if (!n) {
        return;
    }
    ++playCount_;
    // A short burst: the effect swells and settles back.
    engine::Engine::Current()->tweens().KillTarget(n);
    // The earlier scale tween is killed before this, or it would go on pulling the scale while the
    // new one runs.
    n->SetScale({1.3f, 1.3f});
    engine::DoScale(n, {1, 1}, kBurstSeconds)->SetEase(engine::Ease::OutQuad);
    if (auto* burst = n->GetComponent<engine::ParticleBurst>()) {
        burst->Play();
    }
}

void UIPokerDown::SetParent(engine::Node* parent) {
    engine::Node* n = node_.get();
    if (!n || !parent) {
        return;
    }
    n->SetParent(parent);
    // Set again so the effect sits at the same offset under its new parent.
    n->SetPosition(kEffectPlace);
}

void UIPokerDown::Delete() {
    if (engine::Node* n = node_.get()) {
        n->Destroy();
    }
    // Clearing the reference lets Delete be called early and again by the destructor without
    // destroying the node twice.
    node_ = {};
}

}  // namespace table
