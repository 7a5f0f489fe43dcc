#pragma once

namespace Larkspur::Objective {

// The kind of an objective; the values are stored in level data.
enum class ObjectiveEnum { Score = 0, CollectBlue = 1, CollectRed = 2, CollectGreen = 3 };

}  // namespace Larkspur::Objective
