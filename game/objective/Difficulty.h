/*
 * Names four difficulties with fixed numbers, shared by levels and generator settings.
 */
#pragma once

namespace Larkspur::Objective {

enum class Difficulty { Easy = 0, Medium = 1, Hard = 2, Boss = 3 };

}  // namespace Larkspur::Objective
