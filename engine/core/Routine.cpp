/*
 * Connects coroutines to the engine's scheduler through a RoutineState shared by a routine and the
 * children it awaits. Each suspension records which coroutine is innermost and what it waits for.
 * Awaiting a child passes the state down and runs it at once; when the child ends, control goes
 * straight back to its parent. The outermost routine marks the state finished instead.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace df {

RoutineHandle::operator bool() const {
    return id != 0 && Engine::Get().routines().IsRunning(id);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame is destroyed before the new one is taken, as a Routine is the sole owner
        // of its handle.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* state = h.promise().state;
    if (auto parent = h.promise().continuation) {
        if (state) {
            // The continuation is stored without its promise type. Rebuilding the typed handle is
            // valid because ChildAwaiter sets it from a Routine::Handle.
            state->current = Handle::from_address(parent.address());
            state->wait = RoutineWait::None;
        }
        // Returning the handle resumes the parent without nesting another resume call on the
        // stack.
        return parent;
    }
    if (state) state->finished = true;
    // Gives control back to whoever resumed the routine. The frame stays suspended here until its
    // owner destroys it.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception so that the handlers can tell its type. The coroutine
        // then moves on to its final suspend, as after a normal return.
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine stopped by an exception: ", e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    if (state) state->stopped = true;
}

static void BeginWait(Routine::Handle h, RoutineWait kind, float seconds) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    // The waiting coroutine may be a nested child, so resumption must target it and not the
    // outermost routine.
    s->current = h;
    s->wait = kind;
    s->waitFrame = Time::frameCount();
    // The two deadlines use different clocks: at scaled time 10, a wait of 0.4 ends at 10.4 on the
    // scaled clock, however long that takes in real time.
    if (kind == RoutineWait::Seconds) s->until = Engine::Get().scaledTime() + seconds;
    if (kind == RoutineWait::Realtime) s->until = Engine::Get().unscaledTimeExact() + seconds;
}

void Routine::WaitAwaiter::await_suspend(Handle h) noexcept {
    BeginWait(h, static_cast<RoutineWait>(kind), seconds);
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // The kind travels as an int because Routine.h does not declare RoutineWait.
    return {static_cast<int>(RoutineWait::Seconds), w.seconds};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {static_cast<int>(RoutineWait::Realtime), w.seconds};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {static_cast<int>(RoutineWait::NextFrame), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return {static_cast<int>(RoutineWait::EndOfFrame), 0};
}

// The awaiter owns the child's frame, so destroying a suspended parent destroys its awaited
// children in turn.
Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    // State and continuation must be set before the child runs, since its first wait or its end
    // reads them.
    child.promise().state = s;
    child.promise().continuation = parent;
    if (s) {
        s->current = child;
        s->wait = RoutineWait::None;
    }
    return child;  // the child runs at once, up to its first wait
}

// Reached only while the other routine still runs; await_ready skips the suspension otherwise.
void Routine::OtherAwaiter::await_suspend(Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->wait = RoutineWait::Other;
    s->other = other;
    s->waitFrame = Time::frameCount();
}

RoutineHandle StartCoroutine(Component* owner, Routine routine) {
    return Engine::Get().routines().Start(owner, std::move(routine));
}

void StopCoroutine(RoutineHandle& handle) {
    if (handle.id) Engine::Get().routines().Stop(handle.id);
    // Clearing the id makes a second stop through this handle do nothing.
    handle.id = 0;
}

void StopAllCoroutines(Component* owner) {
    Engine::Get().routines().StopAll(owner);
}

}  // namespace df
