/*
 * Raises SIGTERM under a live QuitSignals object and checks that SDL_QUIT arrives and that the
 * former handler returns when the object ends.
 */
#include "platform/sdl/QuitSignals.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(QuitSignalsTest, ATerminateSignalBecomesTheQuitEventAndTheHandlerBeforeComesBack) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // With a null new action, sigaction only reads the current one.
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        const platform::QuitSignals signals;
        ASSERT_EQ(::raise(SIGTERM), 0);
        // The watch's thread puts the event on the queue; give it up to five seconds.
        bool quit = false;
        SDL_Event e{};
        // 50 waits of at most 100 ms; events of other kinds are passed over.
        for (int i = 0; i < 50 && !quit; ++i) {
            quit = SDL_WaitEventTimeout(&e, 100) == 1 && e.type == SDL_QUIT;
        }
        EXPECT_TRUE(quit);
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
