// Fuzzing entry point: one scene file, loaded and built as the content check builds it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tusk::fuzz::CheckContentFile("scenes/fuzz.json", tusk::fuzz::Text(data, size));
    return 0;
}
