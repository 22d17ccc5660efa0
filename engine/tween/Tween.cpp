/*
 * Drives animations over time: the manager ticks each top-level tween, Advance turns the tick into
 * a position on the tween's timeline, and Goto renders that position and fires the callbacks. A
 * sequence is itself a tween whose Render moves its children through the same Goto, so an inserted
 * child is marked nested and leaves the manager's list. The factory functions register a tween
 * before returning its handle, and start values are read on a later tick, which leaves room for
 * chained settings. Completion, killing and direction are flags on the shared tween, and the
 * manager drops killed tweens after its pass.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace df {

namespace {
// Absorbs float rounding, so a sum of ticks that lands a hair short of a delay or an end still
// counts as reaching it.
constexpr float kTimeEpsilon = 1e-6f;
}

// Covers the loops but not the delay: a duration of 0.5 with 3 loops gives 1.5. Zero loops count
// as one, and a negative count gives infinity.
float Tween::TotalDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
}

void Tween::EnsureStarted() {
    if (started_) return;
    // Set before the calls below, so an onStart that calls Complete does not start the tween a
    // second time.
    started_ = true;
    Startup();
    if (onStart) onStart();
}

void Tween::Goto(float position, bool forward) {
    const float total = TotalDuration();
    const bool finite = loops >= 0;
    // Snapping to the exact total lets the >= tests below decide completion without a tolerance of
    // their own.
    if (forward && finite && position >= total - kTimeEpsilon) position = total;
    if (!forward && position <= kTimeEpsilon) position = 0;
    elapsed_ = position;

    float loopTime = 0;
    int loopIndex = 0;
    // With a zero duration loopTime stays 0, and Tweener::Render then shows the end value instead
    // of dividing by zero.
    if (duration > 0) {
        // The end belongs to the last loop. With duration 0.5 and 3 loops, floor(1.5 / 0.5) would
        // pick a fourth loop at time 0 and show the start; this gives index 2 at time 0.5.
        if (finite && position >= total) {
            loopIndex = std::max(loops, 1) - 1;
            loopTime = duration;
        } else {
            loopIndex = static_cast<int>(std::floor(position / duration));
            loopTime = position - static_cast<float>(loopIndex) * duration;
        }
        // Odd loops run mirrored: with duration 1, position 1.25 is loop 1 at 0.25 and shows 0.75.
        // Two yoyo loops therefore end on the start value.
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) loopTime = duration - loopTime;
    }
    Render(loopTime, forward);
    if (onUpdate) onUpdate();

    // The complete_ test keeps onComplete from firing twice for one run. The flags change before
    // the callback so that it sees the finished state, and autoKill is read after it, so the
    // callback can still switch it off.
    if (forward && finite && position >= total && !complete_) {
        complete_ = true;
        playing_ = false;
        if (onComplete) onComplete();
        // A nested child survives its end because its sequence may rewind it.
        if (autoKill && !nested_) killed_ = true;
    } else if (!forward && position <= 0) {
        playing_ = false;
        complete_ = false;
    }
}

void Tween::Advance(float scaledDt, float unscaledDt) {
    if (killed_ || !playing_) return;
    // Checked ahead of any rendering, because the Transform getters and setters hold raw pointers.
    // No completion fires.
    if (TargetDied()) {
        killed_ = true;
        return;
    }
    float dt = ignoreTimeScale ? unscaledDt : scaledDt;
    if (dt <= 0) return;  // a paused game freezes its tweens, delays included
    // No start check is needed here, since PlayBackwards refuses a tween that has not started.
    if (backwards_) {
        Goto(elapsed_ - dt, false);
        return;
    }
    if (!started_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeEpsilon < delay) return;
        // Time beyond the delay goes into the first step: with a delay of 0.5 and 0.52
        // accumulated, the tween starts 0.02 in. The clamp covers a delay accepted slightly early
        // through the epsilon.
        dt = std::max(0.0f, delayElapsed_ - delay);
        EnsureStarted();
        // onStart may have killed the tween.
        if (killed_) return;
    }
    Goto(elapsed_ + dt, true);
}

// Completing first shows the end value and fires onComplete. An endless tween has no end, so it is
// killed where it stands.
void Tween::Kill(bool completeFirst) {
    if (killed_) return;
    if (completeFirst) Complete();
    killed_ = true;
}

void Tween::Complete() {
    if (killed_ || complete_ || loops < 0) return;
    // Skips what is left of the delay, but the start values still have to be read before the end
    // can be rendered.
    EnsureStarted();
    backwards_ = false;
    Goto(TotalDuration(), true);
}

// Changes flags only; the next Advance does the moving. A finished tween can run back from its end
// if autoKill left it alive.
void Tween::PlayBackwards() {
    if (killed_) return;
    if (!started_ || elapsed_ <= 0) return;  // already at its start
    backwards_ = true;
    complete_ = false;
    playing_ = true;
}

// Turns a reversing tween round at its current position. A completed one stays as it is; Restart
// replays it.
void Tween::PlayForward() {
    if (killed_ || complete_) return;
    backwards_ = false;
    playing_ = true;
}

// Replays from the original start values: started_ stays set, so neither Startup, onStart nor the
// delay runs again.
void Tween::Restart() {
    if (killed_) return;
    backwards_ = false;
    complete_ = false;
    playing_ = true;
    if (started_) Goto(0, false);
    // Goto's backward branch cleared playing_ on reaching 0.
    playing_ = true;
}

void Sequence::Extend(float end) {
    duration = std::max(duration, end);
}

// Takes over a tween at a fixed time. A delay of 0.25 and two loops of 0.5 inserted at 1 stretch
// the sequence to 2.25; an endless child adds only its delay. The length is measured here, so set
// the child's delay, duration and loops before inserting it.
void Sequence::Insert(float atTime, std::shared_ptr<Tween> tween) {
    if (!tween) return;
    tween->nested_ = true;
    tween->autoKill = false;
    const float end = atTime + tween->delay + (tween->loops < 0 ? 0 : tween->TotalDuration());
    items_.push_back({atTime, std::move(tween), {}});
    lastAppendStart_ = atTime;
    Extend(end);
}

void Sequence::Append(std::shared_ptr<Tween> tween) {
    // Copied first because Insert moves the end of the sequence.
    const float at = duration;
    Insert(at, std::move(tween));
    // Insert returns early on a null tween, so the slot is recorded here too and a following Join
    // still starts at it.
    lastAppendStart_ = at;
}

// Starts together with the most recently placed tween, whether Append, Insert or another Join
// placed it.
void Sequence::Join(std::shared_ptr<Tween> tween) {
    Insert(lastAppendStart_, std::move(tween));
}

// Leaves lastAppendStart_ alone: a later Append waits out the gap, while a Join still lines up
// with the previous tween.
void Sequence::AppendInterval(float seconds) {
    Extend(duration + seconds);
}

void Sequence::AppendCallback(std::function<void()> callback) {
    InsertCallback(duration, std::move(callback));
}

void Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    items_.push_back({atTime, nullptr, std::move(callback)});
    Extend(atTime);
}

void Sequence::Render(float loopTime, bool forward) {
    const float previous = lastTime_;
    lastTime_ = loopTime;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        const float local = loopTime - item.start;
        if (!item.tween) {
            // Fires when this step crosses the start time: for a start of 1.0, going from 0.98 to
            // 1.02 does. The second clause lets a callback at 0 fire on the first step, where
            // previous is already 0. Playing backwards fires none.
            const bool passed = forward ? (previous < item.start || (previous == 0 && item.start == 0)) &&
                                              loopTime >= item.start
                                        : false;
            if (passed && item.callback) item.callback();
            continue;
        }
        Tween& child = *item.tween;
        // Nested children do not pass through Advance, so the target check is repeated here.
        if (child.killed_ || child.TargetDied()) continue;
        const float childTime = local - child.delay;
        if (forward) {
            if (childTime < 0 && !(childTime > -kTimeEpsilon)) continue;  // not reached yet
            // A finished child is not rendered again, so it neither repeats onUpdate nor
            // overwrites a later child that animates the same value.
            if (child.complete_ && childTime >= child.TotalDuration()) continue;
            child.EnsureStarted();
            // A large tick can jump past the child's end; clamping lands it exactly there, so it
            // still shows its end value and completes.
            child.Goto(std::min(std::max(childTime, 0.0f), child.TotalDuration()), true);
        } else {
            // Children that never started or are already rewound have nothing to undo.
            if (!child.started_ || child.elapsed_ <= 0) continue;
            child.Goto(std::max(childTime, 0.0f), false);
        }
    }
}

// The setters write straight to the shared tween, do nothing on an empty handle, and return the
// handle for chaining.
TweenHandle& TweenHandle::SetEase(Ease e) {
    if (tween_) tween_->ease = e;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (tween_) tween_->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (tween_) {
        tween_->loops = loops;
        tween_->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (tween_) tween_->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (tween_) tween_->autoKill = autoKill;
    return *this;
}
// Read once in Startup, so it has to be set before the tween starts.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (tween_) tween_->relative = relative;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
    if (tween_) tween_->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    if (tween_) tween_->target = target ? target->id() : ObjectId{};
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f) {
    if (tween_) tween_->onStart = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f) {
    if (tween_) tween_->onComplete = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f) {
    if (tween_) tween_->onUpdate = std::move(f);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (tween_) tween_->Kill(complete);
}
void TweenHandle::Complete() {
    if (tween_) tween_->Complete();
}
void TweenHandle::PlayBackwards() {
    if (tween_) tween_->PlayBackwards();
}
void TweenHandle::PlayForward() {
    if (tween_) tween_->PlayForward();
}
void TweenHandle::Pause() {
    if (tween_) tween_->Pause();
}
void TweenHandle::Play() {
    if (tween_) tween_->Play();
}
void TweenHandle::Restart() {
    if (tween_) tween_->Restart();
}

// The sequence shares ownership of the child, which keeps it alive after the manager lets it go.
// The inherited setters return TweenHandle&, so in a chain the sequence calls come before them.
SequenceHandle& SequenceHandle::Append(const TweenHandle& t) {
    if (seq_) seq_->Append(t.shared());
    return *this;
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& t) {
    if (seq_) seq_->Join(t.shared());
    return *this;
}
SequenceHandle& SequenceHandle::Insert(float atTime, const TweenHandle& t) {
    if (seq_) seq_->Insert(atTime, t.shared());
    return *this;
}
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (seq_) seq_->AppendInterval(seconds);
    return *this;
}
SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> f) {
    if (seq_) seq_->AppendCallback(std::move(f));
    return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> f) {
    if (seq_) seq_->InsertCallback(atTime, std::move(f));
    return *this;
}

namespace {

template <class T>
TweenHandle MakeTweener(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
                        float duration, const Object* target) {
    auto t = std::make_shared<Tweener<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->endValue = endValue;
    t->duration = std::max(0.0f, duration);
    if (target) t->target = target->id();
    // Nothing is rendered yet; the value is first read and written when the manager advances the
    // tween.
    Engine::Get().tweens().Add(t);
    return TweenHandle(t);
}

TweenHandle Axis(Transform& t, int axis, float to, float duration, bool local) {
    Transform* tr = &t;
    auto get = [tr, axis, local] { return (local ? tr->localPosition() : tr->position())[axis]; };
    auto set = [tr, axis, local](const float& v) {
        // Rereads the whole vector on each step, so tweens on different axes of one transform can
        // run together without undoing each other.
        Vec3 p = local ? tr->localPosition() : tr->position();
        p[axis] = v;
        local ? tr->SetLocalPosition(p) : tr->SetPosition(p);
    };
    return MakeTweener<float>(get, set, to, duration, t.gameObject());
}

// Signed shortest turn in degrees, within -180 to 180. From 350 to 10, fmod gives -340 and the
// result is 20; from 10 to 350 it is -20.
float ShortDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TweenHandle Rotate(Transform& t, const Vec3& euler, float duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    auto get = [tr, local] { return local ? tr->localEulerAngles() : tr->eulerAngles(); };
    auto set = [tr, local](const Vec3& e) { local ? tr->SetLocalEulerAngles(e) : tr->SetEulerAngles(e); };
    auto handle = MakeTweener<Vec3>(get, set, euler, duration, t.gameObject());
    auto* tweener = static_cast<Tweener<Vec3>*>(handle.get());
    // Startup calls change only for non-relative tweens, so a relative rotation uses its angles as
    // given. In the other mode the plain difference stays, and 0 to 720 makes two turns.
    if (mode == RotateMode::Fast) {
        tweener->change = [](const Vec3& a, const Vec3& b) {
            return Vec3(ShortDelta(a.x, b.x), ShortDelta(a.y, b.y), ShortDelta(a.z, b.z));
        };
    }
    return handle;
}

}  // namespace

TweenHandle To(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
               float duration, const Object* target) {
    return MakeTweener<float>(std::move(getter), std::move(setter), endValue, duration, target);
}
TweenHandle To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& endValue,
               float duration, const Object* target) {
    return MakeTweener<Vec3>(std::move(getter), std::move(setter), endValue, duration, target);
}
TweenHandle To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& endValue,
               float duration, const Object* target) {
    return MakeTweener<Color>(std::move(getter), std::move(setter), endValue, duration, target);
}

// Fill the sequence before the next tick: an empty one has zero length, so it completes on its
// first advance and autoKill removes it.
SequenceHandle NewSequence() {
    auto s = std::make_shared<Sequence>();
    Engine::Get().tweens().Add(s);
    return SequenceHandle(s);
}

TweenHandle DOMove(Transform& t, const Vec3& to, float duration) {
    Transform* tr = &t;
    return MakeTweener<Vec3>([tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, to,
                             duration, t.gameObject());
}
TweenHandle DOMoveX(Transform& t, float to, float duration) {
    return Axis(t, 0, to, duration, false);
}
TweenHandle DOMoveY(Transform& t, float to, float duration) {
    return Axis(t, 1, to, duration, false);
}
TweenHandle DOMoveZ(Transform& t, float to, float duration) {
    return Axis(t, 2, to, duration, false);
}
TweenHandle DOLocalMove(Transform& t, const Vec3& to, float duration) {
    Transform* tr = &t;
    return MakeTweener<Vec3>([tr] { return tr->localPosition(); },
                             [tr](const Vec3& v) { tr->SetLocalPosition(v); }, to, duration, t.gameObject());
}
TweenHandle DOLocalMoveX(Transform& t, float to, float duration) {
    return Axis(t, 0, to, duration, true);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float duration) {
    return Axis(t, 1, to, duration, true);
}
TweenHandle DOLocalMoveZ(Transform& t, float to, float duration) {
    return Axis(t, 2, to, duration, true);
}
TweenHandle DORotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotate(t, euler, duration, mode, false);
}
TweenHandle DOLocalRotate(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotate(t, euler, duration, mode, true);
}
TweenHandle DOScale(Transform& t, const Vec3& to, float duration) {
    Transform* tr = &t;
    return MakeTweener<Vec3>([tr] { return tr->localScale(); }, [tr](const Vec3& v) { tr->SetLocalScale(v); },
                             to, duration, t.gameObject());
}
TweenHandle DOScale(Transform& t, float to, float duration) {
    return DOScale(t, Vec3(to), duration);
}

namespace {
// Searches the manager's list, so a tween that has moved into a sequence is no longer found once
// an Update has dropped it. The count includes matches on which the action had no effect.
template <class Pred, class Act>
int Each(Pred pred, Act act) {
    int n = 0;
    // Copy: an action's callbacks may add tweens.
    auto list = Engine::Get().tweens().tweens();
    for (auto& t : list) {
        // Tested inside the loop because an earlier action's callback may have killed this tween.
        if (!t->active() || !pred(*t)) continue;
        act(*t);
        ++n;
    }
    return n;
}
}  // namespace

int KillTweens(const std::string& id, bool complete) {
    return Each([&](Tween& t) { return t.id == id; }, [&](Tween& t) { t.Kill(complete); });
}
int KillTweens(const Object* target, bool complete) {
    if (!target) return 0;
    const ObjectId tid = target->id();
    return Each([&](Tween& t) { return t.target == tid; }, [&](Tween& t) { t.Kill(complete); });
}
// Rewinding a finished tween needs autoKill off, otherwise it is already killed and gets skipped.
int PlayBackwards(const std::string& id) {
    return Each([&](Tween& t) { return t.id == id; }, [](Tween& t) { t.PlayBackwards(); });
}
int PlayForward(const std::string& id) {
    return Each([&](Tween& t) { return t.id == id; }, [](Tween& t) { t.PlayForward(); });
}
int CompleteTweens(const std::string& id) {
    return Each([&](Tween& t) { return t.id == id; }, [](Tween& t) { t.Complete(); });
}
// A tween waiting out its delay counts as playing; a paused or finished one does not.
bool IsTweening(const std::string& id) {
    for (auto& t : Engine::Get().tweens().tweens())
        if (t->active() && t->playing() && t->id == id) return true;
    return false;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    // Tweens made by callbacks during this pass start next tick.
    const std::size_t count = tweens_.size();
    // Goes by index because a callback that adds a tween can reallocate the vector and would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Tween> t = tweens_[i];  // kept alive through its callbacks
        if (t->nested_) continue;
        t->Advance(scaledDt, unscaledDt);
    }
    // Erasing waits until the loop is over so the indices stay valid. Finished tweens with
    // autoKill off stay listed for replay.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->nested_; });
}

void TweenManager::Clear() {
    // Handles may outlive the list, so each tween is flagged for them to report it inactive. No
    // onComplete fires.
    for (auto& t : tweens_) t->killed_ = true;
    tweens_.clear();
}

}  // namespace df
