#pragma once
// Keeps the running routines and resumes them at the frame loop's two routine stages.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace df {

enum class RoutineWait { None, NextFrame, Seconds, Realtime, EndOfFrame, Other };

struct RoutineState {
    std::uint64_t id = 0;
    ObjectId owner;
    bool hasOwner = false;
    Routine::Handle root;
    Routine::Handle current;  // innermost coroutine: the one to resume
    RoutineWait wait = RoutineWait::None;
    double until = 0;            // for second waits: scaled or unscaled time to reach
    std::int64_t waitFrame = 0;  // frame in which the wait began
    std::uint64_t other = 0;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};

class RoutineScheduler {
  public:
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component* owner);
    bool IsRunning(std::uint64_t id) const;

    // Resumes the routines whose wait is over: the frame stage, or the end-of-frame stage.
    void ResumeDue(bool endOfFrame);
    // Drops routines whose owner died.
    void Sweep();
    void Clear();
    std::size_t count() const { return states_.size(); }

  private:
    bool Due(const RoutineState& s, bool endOfFrame) const;
    void Run(RoutineState& s);

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace df
