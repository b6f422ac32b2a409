#pragma once

#include <string>
#include <vector>

#include "ui/VexaView.h"
#include "ui/ViewFactory.h"

namespace ui {

class DialogAnimation;

// A screen with an ordered list of show animations, played one after another when it opens
// and backwards, last first, when it closes. The template names them by node path; an empty
// path is an empty entry:
//   {"type": "UIDialog", "anims": ["Mask", "", "Panel"]}
class UIDialog : public VexaView {
public:
    // Null entries are empty.
    std::vector<DialogAnimation*> anims;

    void Show(bool playAnim) override;
    void Close(bool playAnim) override;
    void CloseToJump(bool playAnim) override;

    void Load(const nlohmann::json& fields) override;
    void Awake() override;

    template <class T>
    static T* Create(engine::Node* parent, const std::string& templateName = "") {
        return CreateView<T>(parent, templateName);
    }

protected:
    // The show steps up to the before-show task: activate, clear the links, relationship.
    virtual void BeginShow();
    // Plays the show animations in order, then starts the after-show task.
    engine::Task PlayShowAnims();
    // Plays the animations backwards, last first, then ends the close (or the jump).
    engine::Task PlayCloseAnims(bool toJump);

private:
    std::vector<std::string> animPaths_;
};

}  // namespace ui
