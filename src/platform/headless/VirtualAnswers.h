#pragma once

namespace platform {

class CurlHttpClient;
class HeadlessPlatform;

// While alive, the stand-ins of outside services answer a headless run on its virtual clock, so
// that a run with the same seed repeats frame for frame: the ad network's answers fall due after
// virtual seconds and are delivered as each frame polls its events, and the work other threads do
// (HTTP transfers, reading a fetched configuration) is waited for where the loop first looks for
// it. The window keeps real time.
class VirtualAnswers {
public:
    VirtualAnswers(HeadlessPlatform& platform, CurlHttpClient& http);
    ~VirtualAnswers();
    VirtualAnswers(const VirtualAnswers&) = delete;
    VirtualAnswers& operator=(const VirtualAnswers&) = delete;

private:
    HeadlessPlatform& platform_;
    CurlHttpClient& http_;
};

}  // namespace platform
