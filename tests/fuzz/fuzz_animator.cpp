// Fuzzing entry point: one animator controller file; every clip it names exists, except "missing".
#include <memory>

#include "engine/anim/anim_content.h"
#include "engine/content/content_tree.h"
#include "tests/fuzz/fuzz_support.h"

// Parses the input as a content tree and, if that succeeds, runs the animator controller parser on
// its root with a lookup that can both find and fail; the result is discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tusk;
    const Result<ContentTree> tree = ContentTree::Parse(fuzz::Text(data, size));
    if (!tree) return 0;
    // Static, so one empty clip serves every run and the captureless lambda can use it.
    static const auto clip = std::make_shared<const AnimationClip>();
    const ClipLookup findClip = [](std::string_view name) -> Result<std::shared_ptr<const AnimationClip>> {
        if (name == "missing") return Error{"no clip named \"missing\""};
        return clip;
    };
    (void)ParseAnimatorController(tree.Value().Root(), "fuzz", findClip);
    return 0;
}
