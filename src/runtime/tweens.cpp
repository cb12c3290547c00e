/*
 * Runs tweens and timers as tasks that a Schedule owns together with a handle to their object.
 * begin_frame() drops entries whose owner is gone or whose task has stopped and fixes how many may
 * run; advance() then gives those their turn. A task ends by clearing its running flag, and its
 * entry goes at the next begin_frame().
 */
#include "runtime/tweens.hpp"

#include <algorithm>
#include <cmath>

#include "platform/device.hpp"
#include "runtime/object.hpp"

namespace kestrelan::runtime {
namespace {

class TweenTask final : public Task {
public:
    TweenTask(Setter setter, Tween tween)
        : set_(std::move(setter)),
          tween_(std::move(tween)),
          delay_(steps_in(tween_.delay)),
          length_(std::max(1, steps_in(tween_.seconds))) {}

    void start_unless_delayed() {
        if (delay_ > 0) return;
        set_(tween_.from);
        if (tween_.on_start) tween_.on_start();
    }

    void advance() override {
        if (delay_ > 0) {
            --delay_;
            // The step that uses up the delay only sets `from`; movement begins one step later.
            start_unless_delayed();
            return;
        }
        ++elapsed_;
        // Rises to the length and falls again: with a length of 10, elapsed 10 gives 10, 13 gives
        // 7 and 20 gives 0.
        const int along = length_ - std::abs(length_ - elapsed_);
        set_(std::lerp(tween_.from, tween_.to, eased(tween_.ease, double(along) / length_)));
        if (elapsed_ == (tween_.repeat == Repeat::once ? length_ : 2 * length_)) end_round();
    }

private:
    void end_round() {
        elapsed_ = 0;
        if (tween_.repeat == Repeat::for_ever) return;
        // Stopped before the action runs, so a handle asked within it says that the tween is over.
        stop();
        if (tween_.on_finish) tween_.on_finish();
    }

    Setter set_;
    Tween tween_;
    int delay_;
    int length_;
    int elapsed_ = 0;
};

class TimerTask final : public Task {
public:
    TimerTask(int steps, Action action) : steps_left_(steps), action_(std::move(action)) {}

    void advance() override {
        // Counts of 0 and 1 both fire on the first turn.
        if (--steps_left_ > 0) return;
        stop();
        action_();
    }

private:
    int steps_left_;
    Action action_;
};

}  // namespace

int steps_in(double seconds) {
    return int(std::lround(seconds * steps_per_second));
}

bool TaskHandle::running() const {
    const auto task = task_.lock();
    return task && task->running();
}

void TaskHandle::stop() {
    if (const auto task = task_.lock()) task->stop();
}

TaskHandle Schedule::start_tween(Object& owner, Setter setter, Tween tween) {
    const auto task = std::make_shared<TweenTask>(std::move(setter), std::move(tween));
    // Entered before it starts, so that tweens started by `on_start` come after it in the order.
    entries_.push_back({owner, task});
    task->start_unless_delayed();
    return TaskHandle(task);
}

TaskHandle Schedule::start_timer(Object& owner, int steps, Action action) {
    entries_.push_back({owner, std::make_shared<TimerTask>(steps, std::move(action))});
    return TaskHandle(entries_.back().task);
}

void Schedule::begin_frame() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.owner || !entry.task->running(); });
    admitted_ = entries_.size();
}

void Schedule::advance() {
    // By index, because a task's action may start others.
    for (std::size_t i = 0; i < admitted_; ++i) {
        const Object* owner = entries_[i].owner.get();
        Task& task = *entries_[i].task;
        // While the owner is inactive its tasks keep their counts and go on from there later.
        if (owner && owner->active && task.running()) task.advance();
    }
}

void Schedule::clear() {
    entries_.clear();
    admitted_ = 0;
}

}  // namespace kestrelan::runtime
