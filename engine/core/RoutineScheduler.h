#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Runs the routines of one world: starts them, resumes them when their wait is over and
// ends them with their owner.
class RoutineScheduler {
 public:
  enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, While, FixedStep };

  RoutineScheduler();
  ~RoutineScheduler();

  Coroutine Start(Behaviour& owner, Routine routine);
  void Stop(Coroutine handle);
  void StopAll(const Behaviour& owner);

  // Frame-loop passes.
  void ResumeFrame();
  void ResumeFixedStep();

  // Called by the awaitables of the routine that is running now.
  void Wait(coro::coroutine_handle<> resumeAt, WaitKind kind, double seconds = 0.0);
  void Wait(coro::coroutine_handle<> resumeAt, WaitKind kind, std::function<bool()> predicate);

  int runningCount() const;
  static RoutineScheduler& Current();

 private:
  struct Record;
  void Resume(Record& record);
  bool IsDue(const Record& record, bool fixedPass) const;
  void Compact();

  std::vector<std::unique_ptr<Record>> records_;
  Record* running_ = nullptr;
  uint64_t nextId_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
