#pragma once

// Registers the game-flow types for scene data and their static state (idempotent).
void RegisterFlowTypes();
