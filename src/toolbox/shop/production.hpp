// Production that takes real time, by the calendar rather than in steps.
#pragma once

#include <optional>
#include <string>

#include "platform/system.hpp"

namespace kestrelan::toolbox {

class Production {
public:
    explicit Production(const platform::System& clock) : clock_(clock) {}

    /// Back to idle, with the standard time and amounts.
    void TimeProduce_init();
    void TimeProcedure_set(double seconds, int input, int output) { recipe = {seconds, input, output}; }
    /// False, and no change, while it is running.
    bool TimeProduce_start();
    /// True once for each production, when its time is over.
    bool TimeProduce_done();

    bool Shop_running() const { return Shop_timer.has_value(); }
    /// Never less than 0.
    double TimeProduce_secondsleft() const;
    /// The seconds left while it runs, else the whole time.
    double TimeProduce_gettime() const;
    /// That time as "01:02:05".
    std::string TimeProduce_stringtime() const;

    struct Recipe {
        double Shop_time_to_produce = 300;  // Seconds.
        int Shop_input = 2;
        int Shop_output = 50;
    };
    Recipe recipe;

private:
    const platform::System& clock_;
    std::optional<platform::DateTime> Shop_timer;  // When the running production ends.
};

}  // namespace kestrelan::toolbox
