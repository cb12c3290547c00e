/*
 * Times a production by storing the moment it ends and comparing that with the clock, so nothing
 * has to be counted down. A set timer means running, even past its end, until TimeProduce_done
 * collects it or TimeProduce_init drops it.
 */
#include "toolbox/shop/production.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "toolbox/conversions.hpp"

namespace kestrelan::toolbox {
namespace {

using Seconds = std::chrono::duration<double>;

std::string two_digits(double value) {
    return string_zeroes(std::floor(value), 2);
}

}  // namespace

void Production::TimeProduce_init() {
    recipe = {};
    Shop_timer.reset();
}

bool Production::TimeProduce_start() {
    if (Shop_running()) return false;
    // The end is fixed here, so a later change to the recipe's time affects only the next
    // production.
    Shop_timer = clock_.now() + std::chrono::round<platform::DateTime::duration>(Seconds(recipe.Shop_time_to_produce));
    return true;
}

bool Production::TimeProduce_done() {
    if (!Shop_timer || *Shop_timer >= clock_.now()) return false;
    Shop_timer.reset();
    return true;
}

// Stays at 0 between the end and the call that collects it.
double Production::TimeProduce_secondsleft() const {
    return Shop_timer ? std::max(0.0, Seconds(*Shop_timer - clock_.now()).count()) : 0;
}

double Production::TimeProduce_gettime() const {
    return Shop_running() ? TimeProduce_secondsleft() : recipe.Shop_time_to_produce;
}

// For 3725.8 seconds: 1.03 hours, 62.1 minutes less 60, and 5.8 seconds, each rounded down, give
// "01:02:05".
std::string Production::TimeProduce_stringtime() const {
    const double seconds = TimeProduce_gettime();
    return two_digits(seconds / 3600) + ':' + two_digits(std::fmod(seconds / 60, 60)) + ':' +
           two_digits(std::fmod(seconds, 60));
}

}  // namespace kestrelan::toolbox
