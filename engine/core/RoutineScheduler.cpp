/*
 * Drives coroutines through frame and fixed-step passes. Start stores a routine in a record and
 * runs it to its first wait; the awaitable then calls Wait, which notes on the running record
 * where and when to continue. Later passes test each record with IsDue and resume those that are
 * ready. Stopping only marks a record as finished, and Compact frees marked records once no pass
 * or resume is active.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

struct RoutineScheduler::Record {
  uint64_t id = 0;
  const Behaviour* owner = nullptr;
  Routine routine;
  // The innermost suspended coroutine, which differs from routine when that one is awaiting
  // another Routine.
  coro::coroutine_handle<> resumeAt;
  WaitKind wait = WaitKind::None;
  double since = 0.0;
  double seconds = 0.0;
  int frameRegistered = 0;
  std::function<bool()> predicate;
  bool finished = false;
};

// Constructor and destructor are defined here because the vector of unique_ptr needs the complete
// Record type.
RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() = default;

RoutineScheduler& RoutineScheduler::Current() { return World::Current().routines(); }

Coroutine RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (routine.done()) return {};
  auto record = std::make_unique<Record>();
  record->id = ++nextId_;
  record->owner = &owner;
  // The handle must be read before the move below, which clears it in the source.
  record->resumeAt = routine.handle_;
  record->routine = std::move(routine);
  // Records live on the heap, so this reference survives growth of the vector when the routine
  // starts others.
  Record& r = *record;
  records_.push_back(std::move(record));
  Resume(r);
  // The id is taken before Compact, which frees the record if the routine already ended.
  Coroutine handle(r.id);
  if (passDepth_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(Record& record) {
  // A routine may start another while it runs, so the outer record is put back afterwards for its
  // own later waits.
  Record* previous = running_;
  running_ = &record;
  // Cleared first so that, after the resume, None shows that no new wait was registered.
  record.wait = WaitKind::None;
  coro::coroutine_handle<> h = record.resumeAt;
  record.resumeAt = nullptr;
  ++passDepth_;
  h.resume();
  --passDepth_;
  running_ = previous;
  // A routine that gave up control without registering a wait has nothing to wake it, so it is
  // dropped as well.
  if (record.routine.done() || record.wait == WaitKind::None) record.finished = true;
}

void RoutineScheduler::Wait(coro::coroutine_handle<> resumeAt, WaitKind kind, double seconds) {
  assert(running_ && "a routine wait was awaited outside a started routine");
  Record& r = *running_;
  r.resumeAt = resumeAt;
  r.wait = kind;
  r.seconds = seconds;
  // Real-time waits are measured on the unscaled clock, and IsDue must read the same clock.
  r.since = kind == WaitKind::Realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
  r.frameRegistered = Time::frameCount();
}

void RoutineScheduler::Wait(coro::coroutine_handle<> resumeAt, WaitKind kind, std::function<bool()> predicate) {
  Wait(resumeAt, kind, 0.0);
  running_->predicate = std::move(predicate);
}

namespace {
// Summed frame times drift by a few ulps; a wait of 0.5 s at 60 frames per second must
// still end on the 30th frame.
constexpr double kWaitSlack = 1e-6;
}  // namespace

bool RoutineScheduler::IsDue(const Record& r, bool fixedPass) const {
  if (r.finished || !r.resumeAt) return false;
  if (fixedPass) return r.wait == WaitKind::FixedStep;
  // A wait registered in this frame is not due until a later one, so even WaitForSeconds(0) skips
  // to the next frame.
  if (r.frameRegistered >= Time::frameCount()) return false;
  switch (r.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble() - r.since + kWaitSlack >= r.seconds;
    case WaitKind::Realtime: return Time::unscaledTimeAsDouble() - r.since + kWaitSlack >= r.seconds;
    case WaitKind::Until: return r.predicate();
    case WaitKind::While: return !r.predicate();
    default: return false;
  }
}

void RoutineScheduler::ResumeFrame() {
  // A raised depth keeps a Stop or Start inside a routine from compacting the list and shifting
  // the indices in use here.
  ++passDepth_;
  // The count is fixed up front, so routines started during the pass are not visited by it.
  // Indexing stays valid if the vector reallocates.
  size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    if (IsDue(r, false)) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFixedStep() {
  ++passDepth_;
  size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    // There is no frame check for fixed steps, so a routine can advance once in each of several
    // steps within one frame.
    if (IsDue(r, true)) Resume(r);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(Coroutine handle) {
  for (auto& r : records_) {
    // A routine that stops itself runs on to its next wait and is then never resumed.
    if (r->id == handle.id()) r->finished = true;
  }
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& r : records_) {
    if (r->owner == &owner) r->finished = true;
  }
  if (passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  // Frames are destroyed only here, never while one of them is running.
  std::erase_if(records_, [](const std::unique_ptr<Record>& r) { return r->finished; });
}

int RoutineScheduler::runningCount() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [](const std::unique_ptr<Record>& r) { return !r->finished; }));
}

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  coro::coroutine_handle<> next = h.promise().continuation;
  // An awaited routine passes control straight to its caller. A top-level one has no caller, and
  // the no-op coroutine returns control to Resume.
  return next ? next : coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() const noexcept {
  // The exception ends here: the routine goes on to its final suspend, so a caller awaiting it
  // resumes as if it had ended normally.
  Log::Error("A routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    // The frame held so far is destroyed first, since each Routine is the sole owner of its frame.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void NextFrame::await_suspend(coro::coroutine_handle<> h) const {
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::NextFrame);
}
void WaitForSeconds::await_suspend(coro::coroutine_handle<> h) const {
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Seconds, seconds);
}
void WaitForSecondsRealtime::await_suspend(coro::coroutine_handle<> h) const {
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Realtime, seconds);
}
void WaitUntil::await_suspend(coro::coroutine_handle<> h) {
  // The predicate is copied into the record, so the awaitable keeps its own.
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::Until, predicate);
}
void WaitWhile::await_suspend(coro::coroutine_handle<> h) {
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::While, predicate);
}
void WaitForFixedUpdate::await_suspend(coro::coroutine_handle<> h) const {
  RoutineScheduler::Current().Wait(h, RoutineScheduler::WaitKind::FixedStep);
}

}  // namespace engine
