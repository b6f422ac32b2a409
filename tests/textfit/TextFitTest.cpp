#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/Fonts.h"
#include "settings/Language.h"
#include "settings/LocalizationPackage.h"
#include "settings/LocalizedText.h"
#include "support/TestEnv.h"
#include "ui/DialogFit.h"

// Every text element of every template of the game, laid out on the 720x1280 reference screen
// with the game's fonts in each of the eleven languages: it must fit its box (a text may shrink
// only when its template gives it a minFontSize), stay on one line in a box too low for two, stay
// readable (never drawn smaller than kSmallestPixels on that screen) and, when it is shown, stay
// on the screen. The floating dialogs are checked the same way on a wide 1280x720 window, fitted
// to it as the game fits them.
namespace {

namespace fs = std::filesystem;

constexpr float kSmallestPixels = 18;

const char* const kLanguageNames[settings::kLanguageCount] = {
    "English", "SimplifiedChinese", "TraditionalChinese", "French",    "German", "Korean", "Portuguese",
    "Russian", "Spanish",           "Japanese",           "Indonesian"};

// A template on a screen shape.
struct Layout {
    std::string name;
    engine::Vec2 screen;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name << " at " << layout.screen.x << "x" << layout.screen.y;
}

constexpr engine::Vec2 kReference{720, 1280};
constexpr engine::Vec2 kWide{1280, 720};

std::vector<Layout> Layouts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(KLONDIKE_ASSETS_DIR) / "Prefabs")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::vector<Layout> layouts;
    for (const engine::Vec2 screen : {kReference, kWide}) {
        for (const std::string& name : names) {
            layouts.push_back({name, screen});
        }
    }
    return layouts;
}

std::string PathOf(const engine::Node* node, const engine::Node* root) {
    std::string path = node->name();
    for (const engine::Node* n = node->parent(); n && n != root; n = n->parent()) {
        path = n->name() + "/" + path;
    }
    return path;
}

bool InsideScrollContent(const engine::Node* node) {
    for (const engine::Node* n = node->parent(); n; n = n->parent()) {
        if (n->GetComponent<engine::ScrollRect>()) {
            return true;
        }
    }
    return false;
}

// Where a text of this element goes: its term in a language, or the template's own text.
struct Sample {
    std::string text;
    std::string where;  // language and key, for the failure message
};

class TextFitTest : public TestEnv, public testing::WithParamInterface<Layout> {
protected:
    TextFitTest() {
        settings::RegisterSettingsComponents();
        engine::RegisterComponent<ui::WideLayout>("WideLayout");
        engine::ClearTemplateCache();
        // The game fits its layers to the width only on screens narrower than the reference.
        layer_->GetComponent<engine::Canvas>()->matchWidthOrHeight = Wide() ? 1.0f : 0.0f;
    }

    static bool Wide() { return GetParam().screen.x > GetParam().screen.y; }
    static std::string Where() { return GetParam().name + (Wide() ? " (wide)" : ""); }

    std::vector<Sample> SamplesOf(const engine::Text& text) {
        const auto* localized = text.node()->GetComponent<settings::LocalizedText>();
        if (!localized || localized->key.empty()) {
            return {{text.text(), "its own text"}};
        }
        std::vector<std::string> keys = {localized->key};
        keys.insert(keys.end(), localized->otherKeys.begin(), localized->otherKeys.end());
        std::vector<Sample> samples;
        const settings::TermTable& terms = settings::LocalizationPackage::Instance()->Terms();
        for (const std::string& key : keys) {
            for (int column = 0; column < settings::kLanguageCount; ++column) {
                const auto term = terms.Get(key, column);
                if (!term) {
                    ADD_FAILURE() << Where() << ": " << PathOf(text.node(), root_) << ": no term " << key;
                    break;
                }
                const std::string shown =
                    localized->number.empty() ? *term : settings::ReplaceNumber(*term, localized->number);
                samples.push_back({shown, std::string(kLanguageNames[column]) + " " + key});
            }
        }
        return samples;
    }

    // The text's box in screen pixels lies on the screen.
    static bool OnScreen(const engine::Node& node) {
        const engine::Rect r = node.LocalRect();
        const engine::Affine m = node.LocalToScreen();
        const engine::Vec2 screen = GetParam().screen;
        for (const engine::Vec2 corner : {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.w, r.y + r.h},
                                          engine::Vec2{r.x, r.y + r.h}, engine::Vec2{r.x + r.w, r.y}}) {
            const engine::Vec2 p = m.Apply(corner);
            if (p.x < -1 || p.x > screen.x + 1 || p.y < -1 || p.y > screen.y + 1) {
                return false;
            }
        }
        return true;
    }

    // How many screen pixels one unit of the text's font size takes.
    static float ScreenScale(const engine::Node& node) {
        const engine::Vec2 up = node.LocalToScreen().ApplyVector({0, 1});
        return std::sqrt(up.x * up.x + up.y * up.y);
    }

    void Check(engine::Text& text) {
        const std::string path = PathOf(text.node(), root_);
        const std::string original = text.text();
        if (text.node()->activeInHierarchy() && !InsideScrollContent(text.node()) &&
            !OnScreen(*text.node())) {
            ADD_FAILURE() << Where() << ": " << path << ": the box reaches beyond the screen";
        }
        for (const Sample& sample : SamplesOf(text)) {
            if (sample.text.empty()) {
                continue;
            }
            text.SetText(sample.text);
            const engine::Vec2 box = text.node()->Size();
            const std::vector<engine::TextLine>& laidOut = text.Lines(measurer_);
            // A box too low for two lines at the template's own size is made for one line (a
            // title ribbon, a button, a badge): shrunk onto two it spills over the art around it.
            const bool oneLineBox =
                box.y + 0.5f < measurer_.LineHeight(text.fontSize()) * text.lineSpacing() + text.fontSize();
            const bool wrapsInOneLineBox = laidOut.size() > 1 && oneLineBox;
            const float pixels = text.FittedFontSize(measurer_) * ScreenScale(*text.node());
            if (pixels + 0.01f < kSmallestPixels) {
                ADD_FAILURE() << Where() << ": " << path << ": " << sample.where << ": \"" << sample.text
                              << "\" shrinks to " << pixels << " px in its box " << box.x << "x" << box.y
                              << " (at least " << kSmallestPixels << ")";
            }
            if (!text.Fits(measurer_) || wrapsInOneLineBox) {
                std::ostringstream lines;
                for (const engine::TextLine& line : laidOut) {
                    lines << "\n    [" << line.width << "x" << line.height
                          << (line.cutWord ? ", word cut" : "") << "]";
                    for (const auto& run : line.runs) {
                        lines << " " << run.text;
                    }
                }
                ADD_FAILURE() << Where() << ": " << path << ": " << sample.where << ": \"" << sample.text
                              << "\" "
                              << (wrapsInOneLineBox ? "wraps in a box made for one line " : "does not fit ")
                              << box.x << "x" << box.y << " at size " << text.FittedFontSize(measurer_)
                              << (wrapsInOneLineBox        ? " (give it \"wrap\": false)"
                                  : text.minFontSize() > 0 ? " (its smallest)"
                                                           : " (it may not shrink)")
                              << lines.str();
            }
        }
        text.SetText(original);
    }

    void CheckTree(engine::Node& node) {
        if (auto* text = node.GetComponent<engine::Text>()) {
            Check(*text);
        }
        for (const auto& child : node.children()) {
            CheckTree(*child);
        }
    }

    platform::HeadlessApp app{GetParam().screen};
    engine::Node* layer_ = app.engine().CreateLayer("canvas", 0);
    engine::Node* root_ = nullptr;
    platform::TtfTextMeasurer measurer_;
};

TEST_P(TextFitTest, EveryTextFitsInEveryLanguage) {
    ASSERT_TRUE(platform::SharedFonts().Available()) << "the game's fonts are not installed";
    root_ = engine::Instantiate("Prefabs/" + GetParam().name, layer_);
    ASSERT_NE(root_, nullptr);
    app.Step();  // the layer takes the screen's shape
    if (Wide() && !ui::FitFloatingDialog(*root_)) {
        GTEST_SKIP() << "not a floating dialog: the wide window lays it out by its own rules";
    }
    app.Step();  // layout groups place their children
    CheckTree(*root_);
}

INSTANTIATE_TEST_SUITE_P(Templates, TextFitTest, testing::ValuesIn(Layouts()), [](const auto& info) {
    return info.param.name + (info.param.screen.x > info.param.screen.y ? "_wide" : "");
});

}  // namespace
