#pragma once
// Routines are C++20 coroutines that belong to the component that started them:
//
//   Routine GameManager::MoveMainLight() {
//       co_await WaitForSeconds{0.4f};
//       co_await NextFrame{};
//       co_await OtherRoutine();   // runs the other routine to its end first
//   }
//   StartCoroutine(this, MoveMainLight());
//
// A started routine runs at once up to its first wait. Second-waits follow the time scale; realtime
// waits do not. Destroying the owner ends its routines; hiding it does not.

#include <coroutine>
#include <cstdint>
#include <utility>

namespace df {

class Component;
struct RoutineState;

// Constructors rather than aggregates: WaitForSeconds(0.4f) must also build with clang 14 (the fuzz
// build), which lacks aggregate initialisation from parentheses.
struct WaitForSeconds {
    explicit constexpr WaitForSeconds(float s = 0) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit constexpr WaitForSecondsRealtime(float s = 0) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};

// Refers to a started routine; stopping through a null or finished handle does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const;  // true while the routine runs
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        int kind;
        float seconds;
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        ~ChildAwaiter();
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct OtherAwaiter {
        std::uint64_t other;
        bool await_ready() noexcept { return !RoutineHandle{other}; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        ChildAwaiter await_transform(Routine&& child) { return {std::exchange(child.handle_, {})}; }
        OtherAwaiter await_transform(RoutineHandle other) { return {other.id}; }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

RoutineHandle StartCoroutine(Component* owner, Routine routine);
void StopCoroutine(RoutineHandle& handle);
void StopAllCoroutines(Component* owner);

}  // namespace df
