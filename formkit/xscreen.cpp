// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "xscreen.h"

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace formkit {

namespace {

// How long the server may take to answer: one that takes the connection and never answers is
// left to Qt, which would wait for it as long.
constexpr std::chrono::seconds answerTime(2);

// Held until the program ends: a server that resets when its last client leaves would otherwise
// reset right before the program's own connection.
std::atomic<xcb_connection_t *> held{nullptr};

struct Release {
    ~Release()
    {
        if (xcb_connection_t *connection = held.exchange(nullptr))
            xcb_disconnect(connection);
    }
} release;

struct Answer {
    std::mutex mutex;
    std::condition_variable arrived;
    bool done = false;
    int depth = 0;
};

} // namespace

int xScreenDepth(const QString &display)
{
    auto answer = std::make_shared<Answer>();
    std::thread([answer, name = display.toLocal8Bit()] {
        int screenNumber = 0;
        xcb_connection_t *connection = xcb_connect(name.constData(), &screenNumber);
        int depth = 0;
        if (!xcb_connection_has_error(connection)) {
            xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
            for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
                xcb_screen_next(&screen);
            if (screen.rem > 0)
                depth = screen.data->root_depth;
        }
        if (xcb_connection_t *previous = held.exchange(connection))
            xcb_disconnect(previous);
        const std::lock_guard lock(answer->mutex);
        answer->depth = depth;
        answer->done = true;
        answer->arrived.notify_all();
    }).detach();
    std::unique_lock lock(answer->mutex);
    answer->arrived.wait_for(lock, answerTime, [&] { return answer->done; });
    return answer->depth;
}

} // namespace formkit
