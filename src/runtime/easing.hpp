// The curves along which tweens and the camera move.
#pragma once

namespace kestrelan::runtime {

enum class Ease { linear, in_sine, in_out_sine, in_cubic, in_out_quart, in_quint, in_back, out_back, in_out_back };

/// How far along a move is when the share `t` of its time has passed: 0 at 0 and 1 at 1.
double eased(Ease ease, double t);

}  // namespace kestrelan::runtime
