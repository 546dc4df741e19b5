#pragma once
// The system ending the program: on Linux a termination signal (shut-down, log-out, kill). The
// signal is turned into a call on the user-interface thread, so the frame's unload can run.
#include <functional>

// Calls onEnd from the event loop when SIGTERM, SIGHUP or SIGINT arrives; installs once.
void CallOnSystemEnd(std::function<void()> onEnd);
