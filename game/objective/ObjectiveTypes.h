#pragma once

// Registers the objective types for scene data and their static state (idempotent).
void RegisterObjectiveTypes();
