#pragma once

// The one table of non-zero execution orders of the game's behaviours. Start, Update and
// the other per-frame hooks run by ascending order, then by creation order.
namespace ExecutionOrder {

// Drag-and-place set-up shifts the board (and camera) before the grid measures it.
inline constexpr int DragAndPlace = -300;
// The tutorial boards put their pre-placed rings down before the grid's first scan.
inline constexpr int RandomRingGenerator = -200;
// The grid measures the board and lists its cells before anything asks about them.
inline constexpr int Grid = -100;
// Behaviours that subscribe to the level-loaded notification in their set-up do so
// before the game controller raises it in its own set-up.
inline constexpr int GameController = 100;

}  // namespace ExecutionOrder
