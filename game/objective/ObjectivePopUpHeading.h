#pragma once

// The heading choice of the objective pop-up: the level line, the difficulty heading of
// the pop-up template, or a custom heading text.
enum class ObjectivePopUpHeading { Level = 0, Difficulty = 1, Custom = 2 };
