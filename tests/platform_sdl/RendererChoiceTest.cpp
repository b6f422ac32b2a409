/*
 * Goes through a table of requested renderers and render nodes to check which renderer is chosen.
 */
#include <gtest/gtest.h>

#include "platform/sdl/RendererChoice.h"

namespace {

using platform::ChooseRenderer;
using platform::RendererChoice;

TEST(RendererChoiceTest, AskedForRendererWinsElseTheGpuWhereThereIsOne) {
    struct Case {
        const char* asked;
        bool renderNode;
        RendererChoice chosen;
    };
    // A request for gpu holds even without a render node; vulkan, which is neither name, ends in
    // Software there.
    const Case cases[] = {
        {"", true, RendererChoice::Gpu},
        {"", false, RendererChoice::Software},
        {"gpu", false, RendererChoice::Gpu},
        {"software", true, RendererChoice::Software},
        {"vulkan", false, RendererChoice::Software},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseRenderer(c.asked, c.renderNode), c.chosen) << c.asked << " " << c.renderNode;
    }
}

}  // namespace
