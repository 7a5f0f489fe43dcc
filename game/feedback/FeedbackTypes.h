#pragma once

// Registers the feedback types for scene data and their static state (idempotent).
void RegisterFeedbackTypes();
