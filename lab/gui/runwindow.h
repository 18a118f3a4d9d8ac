#pragma once
// Opens the lab's window and runs until it closes; returns the exit status.
int RunWindow(int argc, char** argv);
