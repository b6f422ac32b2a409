/*
 * Runs the self-promotion campaigns end to end against a local HTTP server: the list is fetched
 * and parsed, its pictures go into the disk cache, and a campaign with a cached picture can be
 * shown as an interstitial. The tests set up routes first, start the campaigns, wait until the
 * downloader is idle, and then compare the server's request log, the cache folder and the campaign
 * objects. SelfAd and AssetDownloader are process-wide instances, so a test that needs a second
 * run resets the singletons in between.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdSdk.h"
#include "ads/SelfAdInterstitial.h"
#include "ads/SelfAdTestEnv.h"
#include "ads/SelfAdWrapper.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/GaAnalytics.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "util/AdUtils.h"

using ads::AssetDownloader;
using ads::SelfAd;

namespace {

const std::string kList = R"({
  "icon": ["ia.png,2,com.maker.a", "lonely.png", "self.png,1,com.vexa.klondike", "ib.png,1,com.maker.b"],
  "app": [
    {"id": "com.maker.a", "url": "https://store.example/a", "priority": 3, "title": "A", "portrait_pic": ["pa.png,3"]},
    {"id": "com.vexa.klondike", "url": "https://store.example/me", "portrait_pic": ["me.png"]},
    {"id": "com.maker.b", "url": "market://details?id=com.maker.b", "portrait_pic": ["pb.png"]},
    {"id": "com.maker.c", "url": "https://store.example/c", "portrait_pic": ["missing.png"]}
  ]})";

class SelfAdTest : public SelfAdTestEnv {
protected:
    void ServeAll() {
        ServeList(kList);
        for (const char* path :
             {"/remote_config/icon/ia.png", "/remote_config/icon/lonely.png", "/remote_config/icon/ib.png",
              "/remote_config/pic/pa.png", "/remote_config/pic/pb.png"}) {
            ServePicture(path);
        }
    }

    // Compares the whole request target and counts repeated attempts, so a retried download shows
    // up as more than one.
    int RequestsFor(const std::string& path) const {
        int count = 0;
        for (const std::string& target : server.Requests()) {
            count += target == path ? 1 : 0;
        }
        return count;
    }

    // Keeps the order of GetAllAds, so a comparison checks the order of the campaigns as well as
    // which ones are there.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& campaign : SelfAd::Instance()->GetAllAds()) {
            ids.push_back(campaign->id);
        }
        return ids;
    }
};

// Follows one good list from download to rotation, then repeats the start over a filled cache.
TEST_F(SelfAdTest, CampaignsWithTheirPicturesInTheCache) {
    ServeAll();
    StartSelfAd(3);
    SelfAd& self = *SelfAd::Instance();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"com.maker.a", "com.maker.b", "com.maker.c"}));
    // The app's own icon and campaign are never fetched; the icon with only a name is.
    EXPECT_EQ(RequestsFor("/remote_config/icon/self.png"), 0);
    EXPECT_EQ(RequestsFor("/remote_config/pic/me.png"), 0);
    EXPECT_EQ(RequestsFor("/remote_config/icon/lonely.png"), 1);
    // One further attempt for the missing picture.
    EXPECT_EQ(RequestsFor("/remote_config/pic/missing.png"), 2);

    const auto a = self.GetAllAds()[0];
    ASSERT_EQ(a->assetsPortrait.size(), 1u);
    // The 3 comes from the picture entry "pa.png,3", whose second part is the priority.
    EXPECT_EQ(a->assetsPortrait[0]->priority, 3);
    const std::string cached = AssetDownloader::CachePath(server.Url("/remote_config/pic/pa.png"));
    // After the download assetUrl holds the local cache path instead of the server address. The
    // file name is the MD5 of the full address, so equal picture names on two servers do not
    // collide.
    EXPECT_EQ(a->assetsPortrait[0]->assetUrl, cached);
    EXPECT_EQ(std::filesystem::path(cached).filename().string(),
              util::AdUtils::Md5Sum(server.Url("/remote_config/pic/pa.png")));
    EXPECT_EQ(platform::ReadFile(cached), Png());

    // The flag asks for portrait pictures. com.maker.c is in the list but its picture could not be
    // fetched, and com.maker.a has no landscape picture, so both of those lookups give null.
    EXPECT_NE(self.TryGetAdCampaign("com.maker.a", true), nullptr);
    EXPECT_EQ(self.TryGetAdCampaign("com.maker.c", true), nullptr);
    EXPECT_EQ(self.TryGetAdCampaign("com.maker.a", false), nullptr);
    EXPECT_TRUE(self.InterstitialReady(true));
    EXPECT_FALSE(self.InterstitialReady(false));
    EXPECT_EQ(self.GetInterstitial(false), nullptr);
    // Rotation over the two campaigns with a picture; the one without is never chosen.
    EXPECT_EQ(self.GetInterstitial(true)->id, "com.maker.a");
    EXPECT_EQ(self.GetInterstitial(true)->id, "com.maker.b");
    // The third call wraps round to the first campaign.
    EXPECT_EQ(self.GetInterstitial(true)->id, "com.maker.a");

    // A later run finds the pictures in the cache.
    const int before = server.RequestCount();
    // Drops the campaigns and the downloader held in memory, while the cached files stay on disk
    // for the second start.
    data::Singletons::ResetForTests();
    StartSelfAd(3);
    // One request for the list, which is fetched again on each start, and two attempts for
    // missing.png, which never reached the cache. Nothing is requested for the five files already
    // there.
    EXPECT_EQ(server.RequestCount() - before, 1 + 2);
    EXPECT_TRUE(SelfAd::Instance()->InterstitialReady(true));
}

// Each case gives the list request a different bad answer and checks the number of attempts, the
// log line and that no interstitial comes out of it.
TEST_F(SelfAdTest, BadListsAndDeadServersLeaveNoCampaigns) {
    struct Case {
        std::string name;
        std::function<void(HttpTestServer&)> serve;
        // Attempts made for the list. An answer with status 200 is accepted as delivered even if
        // it cannot be parsed, so it costs 1; a failed or timed-out request is tried 4 times, the
        // first attempt and three more.
        int requests;
        std::string logLine;
    };
    const std::string conf = "/remote_config/conf/normal.conf";
    const std::vector<Case> cases = {
        {"not JSON", [&](HttpTestServer& s) { s.Route(conf, 200, "<html>oops</html>"); }, 1,
         "SelfAd FromJson ex : "},
        {"not an object", [&](HttpTestServer& s) { s.Route(conf, 200, "[1, 2]"); }, 1,
         "SelfAd FromJson ex : "},
        {"a megabyte, not JSON", [&](HttpTestServer& s) { s.Route(conf, 200, std::string(1 << 20, '<')); }, 1,
         "SelfAd FromJson ex : "},
        {"nested too deep",
         [&](HttpTestServer& s) {
             // The 70000 opening and closing brackets balance, so this is well-formed JSON and has
             // to be turned down for its depth, not for its syntax.
             s.Route(conf, 200, R"({"app": )" + std::string(70000, '[') + std::string(70000, ']') + "}");
         },
         1, "SelfAd FromJson ex : the campaign list nests too deep"},
        {"wrong shapes",
         [&](HttpTestServer& s) { s.Route(conf, 200, R"({"icon": 5, "app": [7, {"id": 3}]})"); }, 1,
         "AdSdk selfad DownloadContent content: "},
        {"500", [&](HttpTestServer& s) { s.Route(conf, 500, "down"); }, 4, "AssetDownloader: "},
        {"never answers", [&](HttpTestServer& s) { s.NeverAnswer(conf); }, 4, "AssetDownloader: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the campaigns and the queue of the case before. The server and its request count
        // live on, which is why the count is taken as a difference from `before`.
        data::Singletons::ResetForTests();
        // Several cases expect the same log text, so lines from an earlier case must not satisfy a
        // later one.
        log.lines.clear();
        const int before = server.RequestCount();
        c.serve(server);
        SelfAd::Instance()->Init("", "", "");
        // For the server that never answers, the wait depends on the short request timeout set by
        // the fixture.
        EXPECT_TRUE(RunUntil([] { return !AssetDownloader::Instance()->isRunning; }));
        app->StepFrames(5);
        EXPECT_EQ(server.RequestCount() - before, c.requests);
        EXPECT_TRUE(log.Contains(c.logLine));
        // What came in is quoted by a short prefix only.
        for (const auto& [level, text] : log.lines) {
            EXPECT_LT(text.size(), 300u);
        }
        // Loops instead of asking for an empty list: a campaign object may exist after a badly
        // shaped list, as long as it has no portrait picture.
        for (const auto& campaign : SelfAd::Instance()->GetAllAds()) {
            EXPECT_FALSE(campaign->IsPortraitLoaded());
        }
        EXPECT_EQ(SelfAd::Instance()->GetInterstitial(true), nullptr);
    }
}

// Puts parent folders, an absolute path, escaped slashes, a foreign address and a subfolder among
// the picture names. Just ok.png and pa.png are plain file names, so they alone may be requested
// and stored.
TEST_F(SelfAdTest, NamesFromTheServerNeverLeaveTheCacheOrTheServer) {
    ServeList(
        R"J({"icon": ["../../escape.png,1,com.maker.a", "/abs.png,1,com.maker.a", "ok.png,1,com.maker.a"],
                  "app": [{"id": "com.maker.a", "url": "javascript:alert(1)",
                           "portrait_pic": ["..%2f..%2fx.png", "http://evil.example/x.png", "sub/dir.png", "pa.png"]}]
})J");
    ServePicture("/remote_config/icon/ok.png");
    ServePicture("/remote_config/pic/pa.png");
    StartSelfAd(1);
    for (const std::string& target : server.Requests()) {
        EXPECT_TRUE(target == "/remote_config/conf/normal.conf" || target == "/remote_config/icon/ok.png" ||
                    target == "/remote_config/pic/pa.png")
            << target;
    }
    const auto campaign = SelfAd::Instance()->GetAllAds().at(0);
    // One of the four portrait names and one of the three icon names are left.
    EXPECT_EQ(campaign->assetsPortrait.size(), 1u);
    EXPECT_EQ(campaign->assetsIcon.size(), 1u);
    const auto cacheFiles =
        platform::ListFiles(engine::GetResources().PersistentPath(AssetDownloader::kCacheFolder));
    // Three addresses were requested but two files are stored, since the list itself is not kept
    // in the cache folder.
    EXPECT_EQ(cacheFiles.size(), 2u);
    EXPECT_FALSE(platform::Exists(engine::GetResources().PersistentPath("escape.png")));

    // Other schemes are never fetched.
    int calls = 0;
    for (const std::string url : {"file:///etc/passwd", "ftp://example/x", "../x"}) {
        // A refused address gets no callback and leaves no task behind; otherwise isRunning would
        // stay true below.
        AssetDownloader::Instance()->DownloadContent(url, 0, 0, [&calls](const std::string&) { ++calls; });
    }
    app->StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AssetDownloader::Instance()->isRunning);
}

// Both calls are made before the app takes a step, so the second finds the first still pending and
// joins it. One request then answers both callbacks.
TEST_F(SelfAdTest, OneDownloadServesEveryCallerOfTheSameAddress) {
    server.Route("/same", 200, "body");
    std::vector<std::string> results;
    AssetDownloader& downloader = *AssetDownloader::Instance();
    for (int i = 0; i < 2; ++i) {
        downloader.DownloadContent(server.Url("/same"), 0, 0,
                                   [&results](const std::string& text) { results.push_back(text); });
    }
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<std::string>{"body", "body"}));
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_TRUE(log.Contains("AssetDownloader Task already existed, url: " + server.Url("/same")));
}

// The cache keeps at most so many files and bytes; the least recently used go first.
TEST_F(SelfAdTest, TheCacheDropsTheLeastRecentlyUsedFilesBeyondItsLimits) {
    // The limits are static members shared by the tests of this process, so the old values are
    // kept here and put back at the end.
    const size_t files = AssetDownloader::maxCachedFiles;
    const uintmax_t bytes = AssetDownloader::maxCacheBytes;
    AssetDownloader::maxCachedFiles = 3;
    AssetDownloader::maxCacheBytes = 1000;
    AssetDownloader& downloader = *AssetDownloader::Instance();
    // Waits for each download to finish before returning, so the files enter the cache in a known
    // order, which the age checks below rely on.
    const auto fetch = [&](const std::string& name, size_t size) {
        server.Route("/" + name, 200, std::string(size, 'x'));
        bool done = false;
        downloader.DownloadFile(server.Url("/" + name), 0, 0, [&done](const std::string&) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    };
    // Looks without counting as a use.
    const auto cached = [&](const std::string& name) {
        return std::filesystem::exists(AssetDownloader::CachePath(server.Url("/" + name)));
    };
    fetch("a", 100);
    fetch("b", 100);
    fetch("c", 100);
    EXPECT_FALSE(AssetDownloader::GetCachedAssetFilePath(server.Url("/a")).empty());  // b is now the oldest
    // Makes four files where three are allowed. The lookup above renewed a, so b goes and c, a, d
    // remain, from oldest to newest, with 300 bytes.
    fetch("d", 100);
    EXPECT_FALSE(cached("b"));
    EXPECT_TRUE(cached("a") && cached("c") && cached("d"));
    // Four files with 1050 bytes break both limits. Dropping c is enough for both: a, d and e are
    // three files with 950 bytes.
    fetch("e", 750);
    EXPECT_FALSE(cached("c"));
    EXPECT_TRUE(cached("e"));
    // The four files hold 1150 bytes. Without a there are three, but still 1050 bytes, so d has to
    // go too, which leaves e and g with 950.
    fetch("g", 200);  // a goes for the count, and d for the bytes: a, d, e and g pass 1000
    EXPECT_FALSE(cached("a") || cached("d"));
    EXPECT_TRUE(cached("e") && cached("g"));
    // Larger than the whole cache: not read past it, nor kept, so its caller hears nothing.
    server.Route("/f", 200, std::string(2000, 'x'));
    downloader.DownloadFile(server.Url("/f"), 0, 0, [](const std::string&) { ADD_FAILURE(); });
    // No callback will come for this file, so the log line is what tells that the download has
    // ended.
    ASSERT_TRUE(RunUntil([&] { return log.Contains("response larger than 1000 bytes"); }));
    EXPECT_FALSE(cached("f"));
    size_t left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             engine::GetResources().PersistentPath(AssetDownloader::kCacheFolder))) {
        left += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_LE(left, 3u);
    AssetDownloader::maxCachedFiles = files;
    AssetDownloader::maxCacheBytes = bytes;
}

// Drives the interstitial through its wrapper with one campaign that has a web link and one that
// has a file link. Both use the same picture, so they differ in the link alone.
TEST_F(SelfAdTest, OwnInterstitialShowsThePictureAndOpensOnlySafeLinks) {
    ServeList(R"({"icon": ["ia.png,1,com.maker.a"], "app": [
        {"id": "com.maker.a", "url": "https://store.example/a", "portrait_pic": ["pa.png"]},
        {"id": "com.maker.x", "url": "file:///etc/passwd", "portrait_pic": ["pa.png"]}]})");
    ServePicture("/remote_config/icon/ia.png");
    ServePicture("/remote_config/pic/pa.png");
    std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
    // This back end writes the lines that ReadLines("gameanalytics") counts further down.
    backEnds.push_back(std::make_unique<analytics::GaAnalytics>());
    analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));

    auto item = std::make_shared<ads::SelfAdWrapper>();
    std::vector<ads::AdEvent> events;
    // The wrapper starts the campaigns itself; the test makes no call to SelfAd's Init and just
    // waits for the list.
    item->Init(canvas, [&events](ads::AdBase*, ads::AdEvent event) { events.push_back(event); });
    ASSERT_TRUE(RunUntil([] {
        return SelfAd::Instance()->selfAdUnitList.size() == 2 && !AssetDownloader::Instance()->isRunning;
    }));
    app->StepFrames(3);
    ASSERT_TRUE(item->IsInterstitalLoaded());

    // With the switch off a loaded advert is still not shown, and no window is created.
    ads::AdSdk::Instance()->showSelfAd = false;
    item->ShowInterstitial();
    EXPECT_EQ(canvas->FindDeep("VexaAdsWindow(Clone)"), nullptr);
    EXPECT_TRUE(log.Contains("AdSdk.Instance.IsShowSelfAd() : False"));

    ads::AdSdk::Instance()->showSelfAd = true;
    // Rotation gives the web link on the first pass and the file link on the second. The empty
    // string stands for a link that must not open anything.
    for (const std::string expected : {"https://store.example/a", ""}) {
        item->ShowInterstitial();
        app->RunFor(0.5);
        engine::Node* window = canvas->FindDeep("VexaAdsWindow(Clone)");
        ASSERT_NE(window, nullptr);
        auto* dialog = window->GetComponent<ads::SelfAdInterstitial>();
        ASSERT_TRUE(dialog->uiAdImage->node()->activeSelf());
        // Taking the last campaign's picture works on both passes, because both campaigns name
        // pa.png and so share one cache path.
        EXPECT_EQ(dialog->uiAdImage->texture(),
                  SelfAd::Instance()->GetAllAds().back()->assetsPortrait[0]->assetUrl);
        dialog->uiAdImageBtn->Click();
        app->RunFor(0.5);
        // The click closes the window whether or not the link was opened.
        EXPECT_FALSE(window->activeSelf());
        // On the second pass nothing new is recorded, so the last opened address is still that of
        // the first pass.
        EXPECT_EQ(platform::UrlOpener::Recorded().empty() ? "" : platform::UrlOpener::Recorded().back(),
                  expected.empty() ? "https://store.example/a" : expected);
    }
    EXPECT_EQ(platform::UrlOpener::Recorded().size(), 1u);
    EXPECT_TRUE(log.Contains("UrlOpener: refused to open 'file:///etc/passwd'"));
    // One close for each of the two windows shown; the show that was switched off reported none.
    EXPECT_EQ(std::count(events.begin(), events.end(), ads::AdEvent::interstitial_closed), 2);
    int recommends = 0;
    for (const auto& line : ReadLines("gameanalytics")) {
        recommends += line.value("id", "").find("AD_RECOMMEND_INTERSTITIAL") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(recommends, 2);

    // Landscape screens have no campaign pictures: nothing is shown, no close is reported.
    app->platform().SetScreenSize({1280, 720});
    // Removes the two closes from above, so that an event sent by the landscape attempt would be
    // noticed.
    events.clear();
    item->ShowInterstitial();
    app->RunFor(0.5);
    // The window node is still found after closing: it is hidden, not destroyed, so the check is
    // on its active state.
    EXPECT_FALSE(canvas->FindDeep("VexaAdsWindow(Clone)")->activeSelf());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(item->IsInterstitalLoaded());
}

}  // namespace
