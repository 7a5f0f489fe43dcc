#pragma once

// Registers every game type for scene data (idempotent).
void RegisterGameTypes();
