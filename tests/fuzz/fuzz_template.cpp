// Fuzzing entry point: one template file, loaded and copied as the content check copies it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tusk::fuzz::CheckContentFile("templates/fuzz.json", tusk::fuzz::Text(data, size));
    return 0;
}
