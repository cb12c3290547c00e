// Values that move by themselves and actions that wait, both counted in steps and both ending with their object.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/easing.hpp"
#include "runtime/handle.hpp"

namespace kestrelan::runtime {

class Object;

using Action = std::function<void()>;
using Setter = std::function<void(double)>;

/// The nearest whole number of steps.
int steps_in(double seconds);

enum class Repeat { once, there_and_back, for_ever };

struct Tween {
    double from = 0;
    double to = 0;
    double seconds = 0;  // Each way.
    Ease ease = Ease::linear;
    double delay = 0;  // Seconds. The property takes `from` at once without a delay, else when the delay is over.
    Repeat repeat = Repeat::once;
    Action on_start{};  // Runs when the property takes `from`.
    Action on_finish{};
};

/// Something that takes its turn once a step until it is done or stopped.
class Task {
public:
    virtual ~Task() = default;

    bool running() const { return running_; }
    void stop() { running_ = false; }
    virtual void advance() = 0;

private:
    bool running_ = true;
};

/// Refers to a tween or a timer. Dropping the handle leaves it running.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    bool running() const;
    /// Leaves the property where it is and runs no action.
    void stop();

private:
    std::weak_ptr<Task> task_;
};

/// Advances tasks in the order in which they were started, so of two tweens on one property the later wins.
class Schedule {
public:
    TaskHandle start_tween(Object& owner, Setter setter, Tween tween);
    TaskHandle start_timer(Object& owner, int steps, Action action);
    /// Forgets what has ended and admits what was started since the last call.
    void begin_frame();
    void advance();
    void clear();

private:
    struct Entry {
        Handle<Object> owner;
        std::shared_ptr<Task> task;
    };

    std::vector<Entry> entries_;
    std::size_t admitted_ = 0;
};

}  // namespace kestrelan::runtime
