#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {

class Node;

enum class LoopType { Restart, Yoyo };

// One running interpolation. Configure it right after creation; it starts advancing on the
// next frame. Start values are read when the delay has passed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Apply = std::function<void(float)>;
    using Begin = std::function<Apply()>;

    Tween(const Node* target, double duration, Begin begin, long createdFrame);

    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    // count -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance on real time instead of the scaled clock.
    Tween& SetUnscaled(bool unscaled);
    Tween& OnStart(std::function<void()> cb);
    Tween& OnComplete(std::function<void()> cb);

    // Ends the tween now; with `complete` it jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && started_; }
    const Node* target() const { return target_; }
    double duration() const { return duration_; }

    // Advances by dt seconds (called by the tween manager).
    void Advance(double dt, double unscaledDt);
    long createdFrame() const { return createdFrame_; }

private:
    void ApplyAt(double elapsedInTween);
    float Eased(float t) const;

    const Node* target_;
    double duration_;
    double delay_ = 0;
    double elapsed_ = 0;
    Begin begin_;
    Apply apply_;
    Ease ease_ = Ease::OutQuad;
    EaseCurve curve_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool started_ = false;
    bool killed_ = false;
    long createdFrame_;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

// Owns the running tweens and advances them once per frame.
class TweenManager {
public:
    TweenPtr Add(const Node* target, double duration, Tween::Begin begin);
    void Update(long frame, double dt, double unscaledDt);
    void KillTarget(const Node* target, bool complete = false);
    void KillAll();
    bool HasActive() const;
    size_t Count() const { return tweens_.size(); }
    int CountFor(const Node* target) const;
    void SetFrame(long frame) { frame_ = frame; }

private:
    std::vector<TweenPtr> tweens_;
    long frame_ = 0;
};

// Tweens on nodes. Each returns the tween for further configuration.
TweenPtr DoMove(Node* node, Vec2 rootPosition, double duration);
TweenPtr DoLocalMove(Node* node, Vec2 position, double duration);
TweenPtr DoScale(Node* node, Vec2 scale, double duration);
TweenPtr DoRotate(Node* node, float degrees, double duration);
TweenPtr DoSize(Node* node, Vec2 sizeDelta, double duration);
// Moves through the points in order (the node's position at the start comes first), in
// local units, at constant speed along the path.
TweenPtr DoLocalPath(Node* node, std::vector<Vec2> points, double duration);
// Tweens any value: `get` reads the start value when the tween starts, `set` writes.
TweenPtr DoFloat(Node* owner, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration);
TweenPtr DoColor(Node* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 double duration);
// A tween that only waits (useful for a delayed callback that dies with its node).
TweenPtr DoDelay(Node* owner, double seconds, std::function<void()> done);

}  // namespace engine
