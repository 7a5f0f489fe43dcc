#pragma once

// Registers the runner types for scene data and their static state (idempotent).
void RegisterRunnerTypes();
