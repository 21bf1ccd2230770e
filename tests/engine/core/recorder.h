// Recorder: a test component that writes "Name.Callback" to a shared log for each engine call it gets.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace tusk {

using CallLog = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(CallLog& log, std::string name) : log(log), name(std::move(name)) {}

    // Extra work run right after a callback is logged, by callback name: hooks["Update"] = [&] { ... }.
    std::unordered_map<std::string, std::function<void()>> hooks;

    // A target for Invoke.
    void Ping() { Call("Ping"); }

protected:
    void Awake() override { Call("Awake"); }
    void OnEnable() override { Call("OnEnable"); }
    void Start() override { Call("Start"); }
    void FixedUpdate() override { Call("FixedUpdate"); }
    void Update() override { Call("Update"); }
    void LateUpdate() override { Call("LateUpdate"); }
    void OnDisable() override { Call("OnDisable"); }
    void OnDestroy() override { Call("OnDestroy"); }

private:
    void Call(const std::string& callback);

    CallLog& log;
    std::string name;
};

}  // namespace tusk
