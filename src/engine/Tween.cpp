/*
 * Runs timed interpolations. The manager holds shared tweens and, on each Update, advances the
 * ones created before that frame. A tween first waits out its delay, then calls its begin function
 * once to read the start value and get an apply function, which receives an eased fraction on
 * every later advance until the loops are used up. The Do functions supply those begin functions
 * for node properties, paths and plain values. Killing a tween only sets a flag; the next Update
 * takes it off the list.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Guarded.h"
#include "engine/Node.h"

namespace engine {
namespace {
// Slack in seconds for summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which
// must still count as reaching a duration of 1.
constexpr double kEpsilon = 1e-9;
}

Tween::Tween(const Node* target, double duration, Begin begin, long createdFrame)
    : target_(target),
      duration_(std::max(0.0, duration)),
      begin_(std::move(begin)),
      createdFrame_(createdFrame) {}

Tween& Tween::SetDelay(double seconds) {
    delay_ = std::max(0.0, seconds);
    return *this;
}

// Drops a custom curve set earlier, because Eased prefers the curve to the named ease.
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    curve_ = nullptr;
    return *this;
}

// An empty curve makes Eased fall back to the named ease, which is kept.
Tween& Tween::SetEase(EaseCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

// A count of 0 becomes 1. A negative count never finishes, since the end tests require loops_ > 0.
Tween& Tween::SetLoops(int count, LoopType type) {
    loops_ = count == 0 ? 1 : count;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> cb) {
    onStart_ = std::move(cb);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> cb) {
    onComplete_ = std::move(cb);
    return *this;
}

float Tween::Eased(float t) const {
    return curve_ ? curve_(t) : Evaluate(ease_, t);
}

// Turns the time since the delay ended into a fraction of the current loop. With duration 2, three
// Yoyo loops and 2.5 seconds elapsed, the loop index is 1 and 0.5 seconds lie inside it, so t is
// 0.25; loop 1 is odd and runs backwards, giving 0.75, and only then is the ease applied.
void Tween::ApplyAt(double elapsedInTween) {
    if (!apply_) {
        return;
    }
    // Avoids dividing by zero and goes straight to the final value, without the ease. An even
    // number of Yoyo loops ends where it began, hence 0.
    if (duration_ <= 0) {
        apply_(loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f);
        return;
    }
    const double loopIndex = std::floor(elapsedInTween / duration_);
    double inLoop = elapsedInTween - loopIndex * duration_;
    bool finished = loops_ > 0 && elapsedInTween + kEpsilon >= duration_ * loops_;
    int loop = static_cast<int>(loopIndex);
    // At the exact end the floor lands one loop too far: duration 1 with 2 loops at 2 seconds
    // gives index 2 and 0 seconds inside it, which would show the start value. Pinning to the last
    // loop at full length gives the true end.
    if (finished) {
        loop = loops_ - 1;
        inLoop = duration_;
    }
    float t = static_cast<float>(std::clamp(inLoop / duration_, 0.0, 1.0));
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        t = 1 - t;
    }
    apply_(Eased(t));
}

void Tween::Advance(double dt, double unscaledDt) {
    if (killed_) {
        return;
    }
    // The delay is counted in the same sum, so time beyond it is not lost: with a delay of 0.5 and
    // two steps of 0.4, the second step already applies 0.3 seconds.
    elapsed_ += unscaled_ ? unscaledDt : dt;
    if (elapsed_ + kEpsilon < delay_) {
        return;
    }
    if (!started_) {
        started_ = true;
        if (begin_) {
            apply_ = begin_();
        }
        // Runs after the start value was read, so a change this callback makes to the property
        // does not move the starting point.
        if (onStart_) {
            RunGuarded("tween start callback", onStart_);
        }
        // The start callback may have killed this tween; applying now would overwrite the end
        // value set by a completing Kill.
        if (killed_) {
            return;
        }
    }
    const double inTween = elapsed_ - delay_;
    ApplyAt(inTween);
    const bool finished = loops_ > 0 && inTween + kEpsilon >= duration_ * loops_;
    if (finished) {
        // Set before the callback, so that a Kill from inside it returns at once and completion
        // cannot run twice.
        killed_ = true;
        if (onComplete_) {
            // Moved to a local so that the callback stays alive while it runs, even if it sets a
            // new OnComplete on this tween.
            auto cb = std::move(onComplete_);
            RunGuarded("tween completion callback", cb);
        }
    }
}

// Without `complete` the value stays where it was last applied and no callback runs. With it, a
// tween that has not started yet still calls its begin function, as there is no apply function
// before that; OnStart is not called on this path.
void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete) {
        if (!started_) {
            started_ = true;
            if (begin_) {
                apply_ = begin_();
            }
        }
        ApplyAt(duration_ * std::max(1, loops_));
        killed_ = true;
        if (onComplete_) {
            auto cb = std::move(onComplete_);
            RunGuarded("tween completion callback", cb);
        }
        return;
    }
    killed_ = true;
}

TweenPtr TweenManager::Add(const Node* target, double duration, Tween::Begin begin) {
    auto t = std::make_shared<Tween>(target, duration, std::move(begin), frame_);
    // A tween on a destroyed node is born dead: its callbacks would run after the node is freed.
    if (target && target->IsDestroyed()) {
        // The dead tween is still returned, so callers can chain settings without a null check,
        // but it never enters the list.
        t->Kill();
        return t;
    }
    tweens_.push_back(t);
    return t;
}

void TweenManager::Update(long frame, double dt, double unscaledDt) {
    // Stored before the callbacks run: a tween they add gets this frame's number and first
    // advances on a later frame.
    frame_ = frame;
    // Callbacks may add tweens or clear the list while the loop runs. The copy keeps the iteration
    // valid and the tweens alive; IsActive is asked at each one's turn because an earlier callback
    // may have killed it.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->IsActive() && t->createdFrame() < frame) {
            // A tween whose values throw ends; the other tweens go on.
            if (!RunGuarded("tween", [&] { t->Advance(dt, unscaledDt); })) {
                t->Kill();
            }
            MarkSceneDirty();
        }
    }
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->IsActive(); }),
        tweens_.end());
}

// Works on a copy because completion callbacks may add tweens. Those new ones are not killed, even
// on the same target.
void TweenManager::KillTarget(const Node* target, bool complete) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->target() == target) {
            t->Kill(complete);
        }
    }
}

// Can walk the list itself, because a Kill without completion runs no callbacks.
void TweenManager::KillAll() {
    for (auto& t : tweens_) {
        t->Kill();
    }
    tweens_.clear();
}

// Skips killed tweens that still wait for the sweep in Update; Count includes them.
bool TweenManager::HasActive() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); });
}

int TweenManager::CountFor(const Node* target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [target](const auto& t) {
        return t->IsActive() && t->target() == target;
    }));
}

namespace {

// Needs a current engine, as the pointer is used at once.
TweenPtr AddTween(const Node* target, double duration, Tween::Begin begin) {
    return Engine::Current()->tweens().Add(target, duration, std::move(begin));
}

// Nodes are looked up through a weak reference so that a tween never touches a freed node.
template <typename Fn>
Tween::Begin OnNode(Node* node, Fn makeApply) {
    Node::Ref ref = node->GetRef();
    return [ref, makeApply]() -> Tween::Apply {
        Node* n = ref.get();
        // With no apply function the tween changes nothing, but its time still runs and OnComplete
        // still fires.
        if (!n) {
            return nullptr;
        }
        return makeApply(n, ref);
    };
}

// Tweens one property of a node from its value at the start to `to`.
template <typename V>
TweenPtr TweenProperty(Node* node, V (Node::*get)() const, void (Node::*set)(V), V to, double duration) {
    return AddTween(node, duration, OnNode(node, [get, set, to](Node* n, Node::Ref ref) {
                        const V from = (n->*get)();
                        // The start value is fixed here once, so each frame is computed from the
                        // same two ends and rounding does not build up.
                        return [ref, set, from, to](float t) {
                            if (Node* m = ref.get()) {
                                (m->*set)(Lerp(from, to, t));
                            }
                        };
                    }));
}

}  // namespace

TweenPtr DoMove(Node* node, Vec2 rootPosition, double duration) {
    return TweenProperty(node, &Node::WorldPosition, &Node::SetWorldPosition, rootPosition, duration);
}

TweenPtr DoLocalMove(Node* node, Vec2 position, double duration) {
    return TweenProperty(node, &Node::position, &Node::SetPosition, position, duration);
}

TweenPtr DoScale(Node* node, Vec2 scale, double duration) {
    return TweenProperty(node, &Node::scale, &Node::SetScale, scale, duration);
}

TweenPtr DoRotate(Node* node, float degrees, double duration) {
    return TweenProperty(node, &Node::rotation, &Node::SetRotation, degrees, duration);
}

TweenPtr DoSize(Node* node, Vec2 sizeDelta, double duration) {
    return TweenProperty(node, &Node::sizeDelta, &Node::SetSizeDelta, sizeDelta, duration);
}

TweenPtr DoLocalPath(Node* node, std::vector<Vec2> points, double duration) {
    return AddTween(node, duration, OnNode(node, [points](Node* n, Node::Ref ref) {
                        std::vector<Vec2> path;
                        path.push_back(n->position());
                        path.insert(path.end(), points.begin(), points.end());
                        // lengths[i] is the distance along the path from its start to path[i]:
                        // points (0,0), (3,4), (3,10) give 0, 5, 11.
                        std::vector<float> lengths{0};
                        for (size_t i = 1; i < path.size(); ++i) {
                            lengths.push_back(lengths.back() + (path[i] - path[i - 1]).Length());
                        }
                        return [ref, path, lengths](float t) {
                            Node* m = ref.get();
                            if (!m) {
                                return;
                            }
                            const float total = lengths.back();
                            // Without points, or with all of them in one place, there is no length
                            // to divide; the path still holds the start position, so back() is
                            // valid.
                            if (path.size() < 2 || total <= 0) {
                                m->SetPosition(path.back());
                                return;
                            }
                            // The clamp keeps a curve that overshoots 0..1 from leaving the path.
                            const float at = std::clamp(t, 0.0f, 1.0f) * total;
                            size_t i = 1;
                            // Finds the segment that holds the distance. For lengths 0, 5, 11 and
                            // t 0.5, `at` is 5.5, so i becomes 2 and u is 0.5 / 6, which puts the
                            // node at (3, 4.5). The bound on i keeps it on the last point.
                            while (i + 1 < path.size() && lengths[i] < at) {
                                ++i;
                            }
                            const float seg = lengths[i] - lengths[i - 1];
                            // A repeated point makes a segment of length zero; its end is taken
                            // instead of dividing by zero.
                            const float u = seg > 0 ? (at - lengths[i - 1]) / seg : 1.0f;
                            m->SetPosition(Lerp(path[i - 1], path[i], u));
                        };
                    }));
}

// The owner serves only as the tween's target, for KillTarget and CountFor; `get` and `set` are
// called without checking that it still exists.
TweenPtr DoFloat(Node* owner, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration) {
    return AddTween(owner, duration, [get, set, to]() -> Tween::Apply {
        const float from = get();
        return [set, from, to](float t) { set(Lerp(from, to, t)); };
    });
}

TweenPtr DoColor(Node* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                 double duration) {
    return AddTween(owner, duration, [get, set, to]() -> Tween::Apply {
        const Color from = get();
        return [set, from, to](float t) {
            set(Lerp(from, to, t));
            // Update marks the scene as well, but a completing Kill applies the colour outside
            // Update.
            MarkSceneDirty();
        };
    });
}

// The wait is the tween's duration, with nothing to apply. `done` is its OnComplete: a plain Kill
// drops it, a completing Kill runs it at once, and setting another OnComplete replaces it.
TweenPtr DoDelay(Node* owner, double seconds, std::function<void()> done) {
    auto t = AddTween(owner, seconds, nullptr);
    t->OnComplete(std::move(done));
    return t;
}

}  // namespace engine
