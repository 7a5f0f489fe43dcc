#pragma once

// Registers the store types for scene data and their static state (idempotent).
void RegisterStoreTypes();
