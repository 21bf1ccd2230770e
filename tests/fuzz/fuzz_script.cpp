// Fuzzing entry point: one automation script, parsed as --script parses it.
#include "app/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)tusk::ParseScript(std::string(tusk::fuzz::Text(data, size)), "fuzz.txt");
    return 0;
}
