#pragma once

// Registers the ring-board types for scene data and their static state (idempotent).
void RegisterPuzzleTypes();
