// Test helper: a test's own JSON text as a ContentTree, for values handed straight to codecs and parsers.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "engine/content/content_tree.h"

namespace tusk::test {

// Text that does not parse is a broken test: it fails here, and the empty value read instead fails later.
inline ContentTree ParseText(std::string_view text) {
    Result<ContentTree> parsed = ContentTree::Parse(text);
    if (!parsed) {
        ADD_FAILURE() << "test JSON does not parse: " << parsed.ErrorMessage() << "\n" << text;
        return std::move(ContentTree::Parse("null").Value());
    }
    return std::move(parsed.Value());
}

}  // namespace tusk::test
