#pragma once
// Tweens and sequences. A tween is owned by the engine's TweenManager; a TweenHandle refers to it and
// is safe to keep after the tween was killed or completed (calls then do nothing).
//
//   DOLocalMoveY(lid, 1.2f, 0.5f).SetEase(Ease::OutCubic).SetId(G::TWEEN_OPEN_MOULD).SetAutoKill(false);
//   KillTweens(G::TWEEN_OPEN_MOULD);   PlayBackwards(G::TWEEN_OPEN_MOULD);
//
// Rules the game relies on: the from-value is read when the tween starts, after its delay; playing
// backwards from the end runs to the start without a second completion; backwards at the start does
// nothing; a tween whose target died is dropped silently; tweens follow the time scale.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace df {

class Transform;
class Sequence;

enum class LoopType { Restart, Yoyo };
enum class RotateMode {
    Fast,           // each Euler axis takes the short way round
    FastBeyond360,  // Euler angles interpolated as numbers, past 360 if asked
};

class Tween {
  public:
    virtual ~Tween() = default;

    std::string id;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Default;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool relative = false;
    bool ignoreTimeScale = false;
    ObjectId target;  // when set, the tween dies silently with it
    std::function<void()> onStart, onComplete, onUpdate;

    bool active() const { return !killed_; }
    bool playing() const { return !killed_ && playing_; }
    bool complete() const { return complete_; }
    bool backwards() const { return backwards_; }
    bool started() const { return started_; }
    float elapsed() const { return elapsed_; }
    float TotalDuration() const;

    void Kill(bool completeFirst = false);
    void Complete();
    void PlayBackwards();
    void PlayForward();
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    void Restart();

    // One tick of the manager.
    void Advance(float scaledDt, float unscaledDt);
    bool TargetDied() const { return target && !Object::Resolve(target); }

  protected:
    friend class Sequence;
    // Reads the from-values; runs once, when the tween starts after its delay.
    virtual void Startup() = 0;
    // Shows the tween at a time within one loop, [0, duration].
    virtual void Render(float loopTime, bool forward) = 0;
    // Jumps to a position over all loops and fires what it passes; used by sequences and Advance.
    void Goto(float position, bool forward);
    void EnsureStarted();

    float elapsed_ = 0;
    float delayElapsed_ = 0;
    bool started_ = false;
    bool playing_ = true;
    bool backwards_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;  // driven by a sequence, not by the manager
    friend class TweenManager;
};

// A tween of one value through a getter and a setter.
template <class T>
class Tweener : public Tween {
  public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T endValue{};
    T startValue{};
    T changeValue{};
    // Lerps each component; rotations that need their own path replace it.
    std::function<T(const T& from, const T& change, float t)> interpolate = [](const T& a, const T& c,
                                                                               float t) { return a + c * t; };
    std::function<T(const T& from, const T& to)> change = [](const T& a, const T& b) { return b - a; };

  protected:
    void Startup() override {
        startValue = getter();
        changeValue = relative ? endValue : change(startValue, endValue);
    }
    void Render(float loopTime, bool) override {
        const float t = duration > 0 ? loopTime / duration : 1.0f;
        setter(interpolate(startValue, changeValue, Evaluate(ease, t)));
    }
};

class Sequence : public Tween {
  public:
    Sequence() { ease = Ease::Linear; }
    void Insert(float atTime, std::shared_ptr<Tween> tween);
    void Append(std::shared_ptr<Tween> tween);
    void Join(std::shared_ptr<Tween> tween);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float atTime, std::function<void()> callback);

  protected:
    void Startup() override {}
    void Render(float loopTime, bool forward) override;

  private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;  // null for a callback
        std::function<void()> callback;
    };
    void Extend(float end);
    std::vector<Item> items_;
    float lastAppendStart_ = 0;
    float lastTime_ = 0;
};

// The fluent handle the tween functions return.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    TweenHandle& SetEase(Ease e);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetAutoKill(bool autoKill);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& OnStart(std::function<void()> f);
    TweenHandle& OnComplete(std::function<void()> f);
    TweenHandle& OnUpdate(std::function<void()> f);

    void Kill(bool complete = false);
    void Complete();
    void PlayBackwards();
    void PlayForward();
    void Pause();
    void Play();
    void Restart();

    bool IsActive() const { return tween_ && tween_->active(); }
    bool IsPlaying() const { return tween_ && tween_->playing(); }
    bool IsComplete() const { return tween_ && tween_->complete(); }
    explicit operator bool() const { return IsActive(); }
    Tween* get() const { return tween_.get(); }
    const std::shared_ptr<Tween>& shared() const { return tween_; }

  private:
    std::shared_ptr<Tween> tween_;
};

class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<Sequence> s) : TweenHandle(s), seq_(std::move(s)) {}
    SequenceHandle& Append(const TweenHandle& t);
    SequenceHandle& Join(const TweenHandle& t);
    SequenceHandle& Insert(float atTime, const TweenHandle& t);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> f);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> f);

  private:
    std::shared_ptr<Sequence> seq_;
};

// Generic value tweens; target ties the tween's life to an object.
TweenHandle To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
               float duration, const Object* target = nullptr);
TweenHandle To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& endValue,
               float duration, const Object* target = nullptr);
TweenHandle To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& endValue,
               float duration, const Object* target = nullptr);
SequenceHandle NewSequence();

// Transform shortcuts; their target is the transform's object.
TweenHandle DOMove(Transform& t, const Vec3& to, float duration);
TweenHandle DOMoveX(Transform& t, float to, float duration);
TweenHandle DOMoveY(Transform& t, float to, float duration);
TweenHandle DOMoveZ(Transform& t, float to, float duration);
TweenHandle DOLocalMove(Transform& t, const Vec3& to, float duration);
TweenHandle DOLocalMoveX(Transform& t, float to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration);
TweenHandle DORotate(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& t, const Vec3& euler, float duration,
                          RotateMode mode = RotateMode::Fast);
TweenHandle DOScale(Transform& t, const Vec3& to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);

// Control by id or target; each is a no-op when nothing matches. Return how many tweens they touched.
int KillTweens(const std::string& id, bool complete = false);
int KillTweens(const Object* target, bool complete = false);
int PlayBackwards(const std::string& id);
int PlayForward(const std::string& id);
int CompleteTweens(const std::string& id);
bool IsTweening(const std::string& id);

class TweenManager {
  public:
    void Add(std::shared_ptr<Tween> tween);
    void Update(float scaledDt, float unscaledDt);
    void Clear();
    std::size_t count() const { return tweens_.size(); }
    const std::vector<std::shared_ptr<Tween>>& tweens() const { return tweens_; }

  private:
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace df
