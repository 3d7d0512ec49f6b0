#pragma once

#include <coroutine>
#include <utility>
#include <cstdint>
#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TaskIds.h"

namespace engine {

class Component;
class Log;

struct WaitSeconds {
  float seconds;
  TimeStream stream;
};
struct WaitNextFrame {};

// What a routine can co_await: seconds of game time, seconds of real time, the next
// frame, or another routine (which runs at once and resumes its caller when it ends).
// No wait ends in the frame it began, so a routine resumes at most once a frame.
[[nodiscard]] inline WaitSeconds waitSeconds(float seconds) { return {seconds, TimeStream::Game}; }
[[nodiscard]] inline WaitSeconds waitRealSeconds(float seconds) { return {seconds, TimeStream::Real}; }
[[nodiscard]] inline WaitNextFrame nextFrame() { return {}; }

// The return type of a routine: a C++20 coroutine run by the world's routine scheduler.
//   engine::Routine Blink() { while (true) { lamp->setActive(!lamp->activeSelf()); co_await engine::waitSeconds(0.5f); } }
// Hand it to Behaviour::startRoutine; a Routine never started is simply discarded.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Waiting { Nothing, Seconds, NextFrame, Child };

  struct promise_type {
    Waiting waiting = Waiting::Nothing;
    TimeStream stream = TimeStream::Game;
    double until = 0.0;
    std::uint64_t sinceFrame = 0;
    Handle child;
    const Clock* clock = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitNextFrame wait);
    std::suspend_always await_transform(Routine nested);
  };

  Routine(Routine&& other) noexcept : handle_(other.release()) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Gives up ownership of the coroutine frame (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Runs every routine of the world. Each routine belongs to a component and is stopped
// (its frames destroyed) when the world says so: the object was deactivated or destroyed,
// or someone stopped it by handle. A routine that throws is stopped with a log line.
class Routines {
 public:
  explicit Routines(Log& log) : log_(log) {}
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  RoutineHandle start(const Component& owner, Routine routine, const Clock& clock);
  void stop(RoutineHandle handle);
  void stopAll(const Component& owner);
  [[nodiscard]] bool isRunning(RoutineHandle handle) const;
  [[nodiscard]] std::size_t runningCount() const;

  // Resumes every routine whose wait has ended; routines started during this call wait
  // for a later frame.
  void run(const Clock& clock);

 private:
  struct Entry {
    std::uint64_t id;
    const Component* owner;
    std::vector<Routine::Handle> stack;  // innermost nested routine last
    bool running = false;
    bool finished = false;
  };

  void advance(Entry& entry, const Clock& clock);
  void finish(Entry& entry);
  void compact();
  Entry* find(RoutineHandle handle) const;

  Log& log_;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Component*, std::size_t> runningPerOwner_;
  std::size_t finishedCount_ = 0;
  bool iterating_ = false;
};

}  // namespace engine
