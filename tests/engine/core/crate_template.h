// CrateTemplate: a tiny template for tests — a "Crate" with a Recorder and a child "Lid" one unit above it.
#pragma once

#include <string>

#include "engine/core/template.h"
#include "tests/engine/core/recorder.h"

namespace tusk {

class CrateTemplate : public Template {
public:
    explicit CrateTemplate(CallLog& log) : log(log) {}

    const std::string& Name() const override { return name; }
    Result<GameObject*> Build(Scene& scene, GameObject* parent) const override;

    bool fail = false;  // Build reports an error before making anything

private:
    CallLog& log;
    std::string name = "Crate";
};

}  // namespace tusk
