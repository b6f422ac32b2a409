#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

class Graphic;

// What buttons and toggles share: whether they react, and how a press looks. The node takes
// touches through its own graphic (an Image with raycastTarget); while pressed the target
// graphic is tinted with `pressedColor` and the node is scaled by `pressedScale`; while not
// interactable the graphic is tinted with `disabledColor`.
class Selectable : public Component {
public:
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Also false when a CanvasGroup above is not interactable.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    // The graphic that shows the state: a node path from this node ("" is this node).
    void SetTargetGraphic(const std::string& path);
    Graphic* targetGraphic() const;

    void Awake() override;
    void Update() override;
    void Load(const nlohmann::json& fields) override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, const PointerEvent& event) override;

protected:
    virtual void OnClick() = 0;

private:
    void SetPressed(bool pressed);
    void ApplyTint() const;

    bool interactable_ = true;
    bool pressed_ = false;
    std::string targetPath_;
    Vec2 restScale_{1, 1};
};

}  // namespace engine
