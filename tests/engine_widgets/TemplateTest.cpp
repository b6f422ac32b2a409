/*
 * Checks that JSON templates become node trees, and what happens when they cannot. Instantiate
 * reads a template by name and InstantiateJson takes parsed JSON; both attach the result to a
 * parent, or return null and leave the parent empty. Components receive their fields through Load
 * before Awake runs, and Awake can then look up other elements of the tree. The component
 * registry, the template cache and the resource roots outlive a single test, so the fixture clears
 * the cache and tests that change the roots put them back. Failures are checked by the captured
 * log lines as well as by the null result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "WidgetTestApp.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "support/LogCapture.h"

namespace {

using engine::Vec2;

// Binds its elements in Awake, as the game's screens do.
class TestBinder : public engine::Component {
public:
    // The default makes the field optional, so a template without a greeting loads with an empty
    // one.
    void Load(const nlohmann::json& f) override { greeting = f.value("greeting", std::string()); }
    void Awake() override {
        // Keeps what was known at this moment; had Load run after Awake, this copy would stay
        // empty while greeting was filled.
        greetingAtAwake = greeting;
        title = engine::BindComponent<engine::Text>(node(), "textTitle");
        // The button sits under Panel, so a plain name is found at any depth below the node, not
        // just among its direct children.
        ok = engine::BindComponent<engine::Button>(node(), "mBtnOk");
    }
    std::string greeting;
    std::string greetingAtAwake;
    engine::Text* title = nullptr;
    engine::Button* ok = nullptr;
};

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        engine::RegisterComponent<TestBinder>("TestBinder");
        // Without this a template read by an earlier test could answer for a later one.
        engine::ClearTemplateCache();
    }
    WidgetTestApp w;
    LogCapture log;
};

TEST_F(TemplateTest, BuildsTheTreeWithRectsAndFieldsAndBindsInAwake) {
    engine::Node* root = engine::Instantiate("Prefabs/TestDialog", w.layer);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "TestDialog(Clone)");
    EXPECT_EQ(root->parent(), w.layer);
    EXPECT_EQ(root->Size(), Vec2(720, 1280));

    engine::Node* button = root->Find("Panel/mBtnOk");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->position(), Vec2(0, -120));
    EXPECT_EQ(button->sizeDelta(), Vec2(200, 80));
    EXPECT_EQ(button->scale(), Vec2(1.5f, 1.5f));
    EXPECT_FLOAT_EQ(button->rotation(), 10);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::Button>()->pressedScale, 0.9f);
    EXPECT_FALSE(root->Find("Panel/Hidden")->activeSelf());

    auto* panel = root->Find("Panel")->GetComponent<engine::Image>();
    EXPECT_EQ(panel->sprite(), "UI/panel");
    // The blue byte 0x99 is 153 / 255 = 0.6; the tolerance allows for float rounding.
    EXPECT_NEAR(panel->color().b, 0x99 / 255.0f, 1e-6);

    auto* binder = root->GetComponent<TestBinder>();
    ASSERT_NE(binder, nullptr);
    EXPECT_EQ(binder->greetingAtAwake, "hi");
    ASSERT_NE(binder->title, nullptr);
    EXPECT_EQ(binder->title->text(), "Hello");
    EXPECT_EQ(binder->title->color(), (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(binder->ok, button->GetComponent<engine::Button>());
    // A sound template must not log a single line, so any warning added to the build path shows up
    // here.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TemplateTest, MissingElementsAreLoggedAndNull) {
    engine::Node* root = engine::Instantiate("Prefabs/TestDialog", w.layer);
    EXPECT_EQ(engine::Bind(root, "mBtnCancel"), nullptr);
    EXPECT_TRUE(log.Contains("missing element 'mBtnCancel' in 'TestDialog(Clone)'"));
    // The element exists but holds no button. This has its own message, so a wrong type can be
    // told from a wrong name.
    EXPECT_EQ(engine::BindComponent<engine::Button>(root, "textTitle"), nullptr);
    EXPECT_TRUE(log.Contains("element 'textTitle' in 'TestDialog(Clone)' lacks"));
    EXPECT_EQ(engine::Bind(nullptr, "mBtnOk"), nullptr);
    // A name with slashes is followed as a path from the root, one child at a time.
    EXPECT_NE(engine::Bind(root, "Panel/mBtnOk/Label"), nullptr);
    EXPECT_EQ(engine::Bind(root, "Panel/Nothing"), nullptr);
}

TEST_F(TemplateTest, MissingOrBrokenFilesGiveNullAndCreateNothing) {
    for (const char* name : {"Prefabs/TestNoSuchTemplate", "Prefabs/TestBroken"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the message checked below cannot be left over from the
        // previous round.
        log.lines.clear();
        EXPECT_EQ(engine::Instantiate(name, w.layer), nullptr);
        EXPECT_TRUE(log.Contains(std::string("template ") + name));
        EXPECT_TRUE(w.layer->children().empty());
    }
    // The template itself is good here; the missing parent alone must stop the build.
    EXPECT_EQ(engine::Instantiate("Prefabs/TestDialog", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("no parent"));
}

TEST_F(TemplateTest, MalformedShapesAreRefusedWhole) {
    // Each case breaks one shape: the document, a name, a flag, a rect field, the component list
    // or a child. In the last but two the first child is good, so the empty layer also shows that
    // no half-built tree stays behind.
    const char* cases[] = {
        R"([1, 2])",
        R"({"name": 5})",
        R"({"active": "yes"})",
        R"({"rect": {"position": [1]}})",
        R"({"rect": {"rotation": "left"}})",
        R"({"components": {"type": "Image"}})",
        R"({"components": [{"sprite": "x"}]})",
        R"({"children": [{"name": "ok"}, {"name": "bad", "rect": {"size": "big"}}]})",
        R"({"children": [{"children": [3]}]})",
        R"({"children": [{"name": 1}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        log.lines.clear();
        EXPECT_EQ(engine::InstantiateJson(nlohmann::json::parse(text), w.layer, "TestInline"), nullptr);
        EXPECT_TRUE(log.Contains("template TestInline is malformed"));
        EXPECT_TRUE(w.layer->children().empty());
    }
}

// Children 6,000 deep would exhaust the stack of the recursive build, copy and destruction.
TEST_F(TemplateTest, TemplatesNestedTooDeepAreRefusedWithOneLine) {
    // Builds nested objects as text: every round opens an array and an object, the second loop
    // closes them in reverse order, and the last brace closes the outermost object.
    std::string deep = R"({"name": "n")";
    for (int i = 0; i < 6000; ++i) {
        deep += R"(, "children": [{"name": "n")";
    }
    for (int i = 0; i < 6000; ++i) {
        deep += "}]";
    }
    deep += "}";
    EXPECT_EQ(engine::InstantiateJson(nlohmann::json::parse(deep), w.layer, "TestDeep"), nullptr);
    // Exactly one line: the refusal must not be repeated for each level or followed by other
    // errors.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("template TestDeep refused: nested deeper than 64 levels"));
    EXPECT_TRUE(w.layer->children().empty());

    // The same text read from a template file.
    const engine::Resources before = engine::GetResources();
    std::string pattern = (std::filesystem::temp_directory_path() / "klondike-template-deep-XXXXXX").string();
    // mkdtemp writes the real name over the six X in place, so it needs the string's own buffer,
    // and the string names the directory afterwards. The assertion stands before the roots are
    // changed, so a failure here leaves them as they were.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::filesystem::create_directories(std::filesystem::path(pattern) / "Prefabs");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(std::filesystem::path(pattern) / "Prefabs" / "Deep.json") << deep;
    engine::SetResources(engine::Resources(pattern, pattern, pattern));
    log.lines.clear();
    // These checks are EXPECT and not ASSERT on purpose of order: a failed one must not return
    // before the old roots are restored below.
    EXPECT_EQ(engine::Instantiate("Prefabs/Deep", w.layer), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("template Prefabs/Deep refused: nested deeper than 64 levels"));
    EXPECT_TRUE(w.layer->children().empty());
    engine::SetResources(before);
    std::filesystem::remove_all(pattern);
}

// A test or a restart that sets other resources gets their templates, not the ones read before.
TEST_F(TemplateTest, TemplatesAreReadAgainFromNewlySetResources) {
    const engine::Resources before = engine::GetResources();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "klondike-template-roots-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path root = pattern;
    // Both roots hold a template of the same name, and its single child is named after the root,
    // which tells the two apart.
    for (const std::string which : {"first", "second"}) {
        std::filesystem::create_directories(root / which / "Prefabs");
        std::ofstream(root / which / "Prefabs" / "Same.json")
            << R"({"name": "Same", "children": [{"name": ")" + which + R"("}]})";
    }
    // Going back to the first root also catches a cache that keeps the second root's template
    // under the shared name.
    for (const std::string which : {"first", "second", "first"}) {
        const std::string dir = (root / which).string();
        engine::SetResources(engine::Resources(dir, dir, dir));
        const engine::Node* made = engine::Instantiate("Prefabs/Same", w.layer);
        // The null check comes first, so a failed build fails the test instead of crashing it.
        EXPECT_TRUE(made && made->Find(which)) << which;
    }
    engine::SetResources(before);
    std::filesystem::remove_all(root);
}

TEST_F(TemplateTest, UnknownTypesAndBadFieldsAreLoggedAndTheRestIsBuilt) {
    // An unknown type costs just that component, and a bad field does not remove the component
    // that has it. The image between the two must come out whole.
    const auto doc = nlohmann::json::parse(R"({"name": "Box", "components": [
        {"type": "Sparkles", "rate": 3},
        {"type": "Image", "sprite": "UI/a"},
        {"type": "Text", "fontSize": "huge", "text": "still here"}]})");
    engine::Node* root = engine::InstantiateJson(doc, w.layer, "TestInline");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("unknown component type 'Sparkles'"));
    EXPECT_TRUE(log.Contains("bad fields of Text"));
    ASSERT_NE(root->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Image>()->sprite(), "UI/a");
    // Only the component's presence is required; which of its fields were taken before the bad one
    // is left open.
    EXPECT_NE(root->GetComponent<engine::Text>(), nullptr);
}

TEST_F(TemplateTest, CloneCopiesTheTemplateStateOfAnElement) {
    engine::Node* root = engine::Instantiate("Prefabs/TestDialog", w.layer);
    engine::Node* button = root->FindDeep("mBtnOk");
    // Moves the live element, so the position checked below shows whether the copy comes from the
    // live node or from the template.
    button->SetPosition({99, 99});
    engine::Node* copy = engine::Clone(*button, root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "mBtnOk(Clone)");
    EXPECT_EQ(copy->position(), Vec2(0, -120));
    ASSERT_NE(copy->Find("Label"), nullptr);
    EXPECT_EQ(copy->Find("Label")->GetComponent<engine::Text>()->text(), "Ok");
    EXPECT_NE(copy->GetComponent<engine::Button>(), nullptr);

    // This node was made directly and not from a template, so there is no template state to copy:
    // the result is null and a line is logged.
    engine::Node plain("plain");
    EXPECT_EQ(engine::Clone(plain, root), nullptr);
    EXPECT_TRUE(log.Contains("cannot copy 'plain'"));
}

}  // namespace
