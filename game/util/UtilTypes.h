#pragma once

// Registers the scene utilities for scene data (idempotent).
void RegisterUtilTypes();
