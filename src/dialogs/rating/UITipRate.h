#pragma once

#include <string>
#include <vector>

#include "ui/UIFloatDialog.h"

namespace engine {
class Toggle;
}

namespace dialogs {

// The rating prompt: five star switches between a won game and the win dialog. Showing it
// marks the game as rated; a star closes it and records the rating (five stars also open the
// store page), and the win dialog follows however it closes. The star paths and the close
// button are named in the template:
//   {"type": "UITipRate", "mStars": ["Star1", ...], "closeButton": "mBtnClose"}
class UITipRate : public ui::UIFloatDialog {
public:
    static constexpr int kStarCount = 5;

    std::vector<engine::Toggle*> mStars;
    bool init = false;
    ui::Callback onClickCallback;

    // Binds the star switches when there are exactly five.
    void Init();
    void BeforeShow() override;
    void StarOne(bool ison) { OnStar(1, ison); }
    void StarTow(bool ison) { OnStar(2, ison); }
    void StarThree(bool ison) { OnStar(3, ison); }
    void StarFour(bool ison) { OnStar(4, ison); }
    void StarFive(bool ison) { OnStar(5, ison); }
    void StarMark(int num);
    void CloseDialog();

    void Load(const nlohmann::json& fields) override;
    void Awake() override;

private:
    void OnStar(int num, bool ison);

    std::vector<std::string> starPaths_;
    std::string closePath_;
};

}  // namespace dialogs
