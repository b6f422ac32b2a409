#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/Timings.h"

int main(int argc, char** argv) {
    app::SetMainStart(app::MonotonicSeconds());
#ifdef __GLIBC__
    // Pictures and their decoding buffers come and go in blocks of hundreds of kilobytes. A fixed
    // threshold keeps every such block in its own mapping, given back when it is freed; by
    // default the threshold grows with the first freed block and later ones stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "klondike: " << parsed.error << "\n\n" << app::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::Usage();
        return 0;
    }
    return app::RunApp(parsed.options);
}
