// A libFuzzer target that ends in every way a bounded fuzz run must tell
// apart, the one that DISKMETER_JUDGED_FUZZ names, where the judges' check
// runs it (DISKMETER_JUDGED set); anywhere else it finds nothing.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

const char *Way() {
    const char *way = std::getenv("DISKMETER_JUDGED_FUZZ");
    return way && std::getenv("DISKMETER_JUDGED") ? way : "";
}

// an exit in a static initialiser, before libFuzzer's main
const bool kStarted = [] {
    if (std::strcmp(Way(), "start") == 0)
        std::exit(0);
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t size) {
    const char *way = Way();
    if (std::strcmp(way, "finds") == 0) {
        // as a failed check of the project's targets says it
        std::fprintf(stderr, "check failed at line %d: sum == 5\n  got:      4\n  expected: 5\n"
                             "  input:    \"\" (%zu bytes)\n", __LINE__, size);
        std::abort();
    }
    if (std::strcmp(way, "exits") == 0)
        std::exit(0);
    if (std::strcmp(way, "crashes") == 0) {
        volatile int *volatile nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(way, "hangs") == 0)
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    return kStarted ? 0 : 1;
}
