// ContactRecorder: a component that writes down the trigger calls its object gets, with the step of each,
// into a log that outlives it (calls come up to the object's destruction).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace tusk::test {

struct Contact {
    std::string call;   // "Enter", "Stay" or "Exit"
    std::string other;  // the other collider's object
    int step;           // physics steps completed before the call
    bool operator==(const Contact&) const = default;
};

class ContactRecorder : public Component {
public:
    ContactRecorder(std::vector<Contact>& log, const int& steps) : log(log), steps(steps) {}

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* call, Collider& other);

    std::vector<Contact>& log;
    const int& steps;
};

}  // namespace tusk::test
