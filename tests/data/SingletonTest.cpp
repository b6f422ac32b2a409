/*
 * Follows a data::Singleton holder through its life. The first Instance() call looks for a holder
 * already in the scene and otherwise creates one on a named node under the engine's persistent
 * node, where Awake loads its saved record. Later calls return the same pointer, until the
 * application shuts down or the holder's node is destroyed; from then on Instance() gives null.
 * Singletons::ResetForTests lifts that state. The tests read the outcome from the pointer, the
 * captured log and a static creation counter.
 */
#include "data/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/GameSaveData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/TestEnv.h"

namespace holders {

struct ScoreSave {
    int best = 0;
    DATA_RECORD(ScoreSave, best)
};

// A data holder as the game writes them: it loads its record when it is first reached.
class DataScore : public data::Singleton<DataScore> {
public:
    // Runs as part of the first Instance() call, so the record is filled before the caller sees
    // the holder. Without a stored record the holder starts from ScoreSave's defaults.
    void Awake() override {
        ++created;
        record = data::GameSaveData::Instance()->TryLoad<ScoreSave>("DataScore").value_or(ScoreSave{});
    }
    // Static, so it counts holders across instances and shows whether a second one was made after
    // the first was destroyed.
    static inline int created = 0;
    ScoreSave record;
};

// A holder without a record or an Awake of its own, for tests concerned only with where holders
// live and how they are found.
class Manager : public data::Singleton<Manager> {};

}  // namespace holders

namespace {

using holders::DataScore;
using holders::Manager;
using holders::ScoreSave;

// Counts matches in the whole subtree, the given node included, so a duplicate holder is found at
// whatever depth it sits.
int CountNodes(const engine::Node& node, const std::string& name) {
    int count = node.name() == name ? 1 : 0;
    for (const auto& child : node.children()) {
        count += CountNodes(*child, name);
    }
    return count;
}

class SingletonTest : public TestEnv {
protected:
    // The counter outlives a test's fixture, so without this a count would include holders made by
    // earlier tests.
    void SetUp() override { DataScore::created = 0; }
};

TEST_F(SingletonTest, FirstAccessCreatesOneNamedHolderAndLoadsItsRecord) {
    data::GameSaveData::Instance()->Save("DataScore", ScoreSave{42});
    // Drops whatever the save logged, so the single line checked below can only come from creating
    // the holder.
    log.lines.clear();

    DataScore* first = DataScore::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->name(), "(singleton) holders::DataScore");
    EXPECT_EQ(first->record.best, 42);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].second,
              "[Singleton] An instance of holders::DataScore is needed in the scene, so '(singleton) "
              "holders::DataScore' was created; it survives scene changes.");

    // A repeated access must be silent: same pointer, no log line, and Awake not run again.
    log.lines.clear();
    EXPECT_EQ(DataScore::Instance(), first);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(DataScore::created, 1);
}

// The app exists before the first access, so the holder lands under this engine's persistent node.
// Exactly one node of its name after two frames shows that neither the frames nor the second
// access added another.
TEST_F(SingletonTest, HoldersLiveOnTheEnginesPersistentNodes) {
    platform::HeadlessApp app;
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->node()->parent(), &app.engine().persistent());
    app.StepFrames(2);
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(CountNodes(app.engine().persistent(), "(singleton) holders::Manager"), 1);
}

// The inner block ends the app, and with it the holder. Asking afterwards returns null and logs
// one warning instead of creating a holder that no engine would own.
TEST_F(SingletonTest, AfterShutdownNoHolderIsCreated) {
    {
        platform::HeadlessApp app;
        ASSERT_NE(Manager::Instance(), nullptr);
    }
    log.lines.clear();
    EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].second,
              "[Singleton] Instance 'holders::Manager' already destroyed on application quit. Won't create "
              "again - returning null.");
}

TEST_F(SingletonTest, AHolderFirstReachedWhileTheSceneIsTornDownIsSafe) {
    // A screen that saves through a holder as the scene goes away.
    struct SavesOnDestroy : engine::Component {
        // Reaches the holder for the first time in the middle of teardown, where Instance() must
        // still give one.
        void OnDestroy() override { reached = DataScore::Instance() != nullptr; }
        bool* reachedFlag = nullptr;
        bool reached = false;
        // The component dies with the app, so the result is handed to the test's own variable
        // here. The pointer is followed without a check, so it has to be set as soon as the
        // component is added.
        ~SavesOnDestroy() override { *reachedFlag = reached; }
    };
    // Declared outside the block because the component writes to it while the app is being
    // destroyed.
    bool reached = false;
    {
        platform::HeadlessApp app;
        app.engine().scene().CreateChild("screen")->AddComponent<SavesOnDestroy>()->reachedFlag = &reached;
        app.Step();
    }
    EXPECT_TRUE(reached);
}

// The counter staying at 1 shows that the second access did not quietly create a replacement.
TEST_F(SingletonTest, DestroyingTheHolderEndsItForGood) {
    DataScore::Instance()->node()->Destroy();
    EXPECT_EQ(DataScore::Instance(), nullptr);
    EXPECT_EQ(DataScore::created, 1);
}

// A holder placed in the scene by hand wins over creating one, and the log names the node it sits
// on, not the holder's type.
TEST_F(SingletonTest, AHolderAlreadyInTheSceneIsUsed) {
    platform::HeadlessApp app;
    engine::Node* placed = app.engine().scene().CreateChild("Managers");
    Manager* existing = placed->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), existing);
    EXPECT_TRUE(log.Contains("[Singleton] Using instance already created: Managers"));
}

// With two candidates the one added first, on node A, is returned, and the error is the last line
// logged.
TEST_F(SingletonTest, TwoHoldersInTheSceneAreAnErrorAndTheFirstIsUsed) {
    platform::HeadlessApp app;
    Manager* first = app.engine().scene().CreateChild("A")->AddComponent<Manager>();
    app.engine().scene().CreateChild("B")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, engine::LogLevel::Error);
    EXPECT_EQ(log.lines.back().second,
              "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
              "Reopenning the scene might fix it.");
}

TEST_F(SingletonTest, ResetForTestsGivesAFreshHolder) {
    DataScore* first = DataScore::Instance();
    first->record.best = 7;
    first->node()->Destroy();
    // Must come after the destruction, which would otherwise leave Instance() returning null. The
    // fresh holder reads 0 because the 7 was only changed in memory and never saved.
    data::Singletons::ResetForTests();
    DataScore* fresh = DataScore::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->record.best, 0);
    EXPECT_EQ(DataScore::created, 2);
}

}  // namespace
