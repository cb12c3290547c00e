// Objects that push each other apart by their masses.
#pragma once

#include "ui/windows/linked_object.hpp"

namespace kestrelan::toolbox {

class Pushable : public ui::LinkedObject {
public:
    using LinkedObject::LinkedObject;

    /// Adds up to 1 at random, so that no two weigh quite the same.
    void BasicCollision_init(double base_mass);
    /// Moves the two apart until they no longer overlap; the lighter goes further, by the square of the masses' ratio.
    void BasicCollision(Pushable& other);

    double mass = 1;
};

}  // namespace kestrelan::toolbox
