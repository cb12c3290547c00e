// Sound output.
#pragma once

#include <memory>
#include <string_view>

namespace kestrelan::platform {

/// One playing of a sound, which stops when this is destroyed; must not outlive the speakers.
class Voice {
public:
    virtual ~Voice() = default;

    virtual void set_gain(double gain) = 0;  // 0 to 1.
    /// False once the sound has run out or had to make way.
    virtual bool playing() const = 0;
};

struct Playback {
    std::string_view file;  // An asset.
    bool loop = false;
    int priority = 0;  // When every channel is busy, a one-off sound of lower priority makes way.
    double gain = 1;
};

class Speakers {
public:
    virtual ~Speakers() = default;

    /// Null when it can't be played, as on a device without sound.
    virtual std::unique_ptr<Voice> play(const Playback& playback) = 0;
};

}  // namespace kestrelan::platform
