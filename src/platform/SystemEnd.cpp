/*
 * Turns a termination signal into a byte in a pipe, whose socket notifier then runs the stored
 * handler from the event loop.
 */
#include "platform/SystemEnd.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
std::function<void()> g_onEnd;

// Only async-signal-safe work here: wake the event loop.
void OnSignal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &c, 1);
}
} // namespace

void CallOnSystemEnd(std::function<void()> onEnd) {
    g_onEnd = std::move(onEnd);
    // A later call only swaps the handler.
    if (g_pipe[0] >= 0) return;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buf[16];
        // Empties the non-blocking pipe, so signals that arrive together give one call.
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        if (g_onEnd) g_onEnd();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}
