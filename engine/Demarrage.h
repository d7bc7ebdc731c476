#pragma once
// Program start and shut-down.

// Runs the whole program; returns its exit code.
int Main();
