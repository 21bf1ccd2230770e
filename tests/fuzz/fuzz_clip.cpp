// Fuzzing entry point: one animation clip or timeline file (the two share the key-track readers).
#include "engine/anim/anim_content.h"
#include "engine/content/content_tree.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tusk::Result<tusk::ContentTree> tree = tusk::ContentTree::Parse(tusk::fuzz::Text(data, size));
    if (!tree) return 0;
    (void)tusk::ParseClip(tree.Value().Root(), "fuzz");
    (void)tusk::ParseTimeline(tree.Value().Root(), "fuzz");
    return 0;
}
