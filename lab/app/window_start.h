#pragma once
// Hands the process to the window program, tomography-lab-window, found at window_from_bin
// relative to this program's folder, with the same arguments. Returns only if that fails: then
// it has said why on stderr, and the result is the exit status.
int StartWindow(char** argv, const char* window_from_bin);
