#pragma once
// A journal of what buttons did, and scene text for buttons that report to it, for the tests of
// pointers and keys reaching buttons.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldReader.h"

namespace testing_support {

using Calls = std::vector<std::string>;

// Sits on an object named "Game"; the buttons' bindings call it with their own name.
class ButtonJournal : public engine::Component {
public:
    Calls calls;
    void Press(std::string what) { calls.push_back("press " + what); }
    void Release(std::string what) { calls.push_back("release " + what); }
    void Click(std::string what) { calls.push_back("click " + what); }
    static void describe(engine::Fields<ButtonJournal>& f) {
        f.action("Press", &ButtonJournal::Press)
            .action("Release", &ButtonJournal::Release)
            .action("Click", &ButtonJournal::Click);
    }
};

// A 200×200 button object whose press, release and click go to the journal; `anchor` and
// `position` are JSON arrays, `moreComponents` extra component records (with a leading comma).
inline std::string buttonObject(const std::string& name, const std::string& anchor,
                                const std::string& position,
                                const std::string& moreComponents = "") {
    auto bind = [&](const char* action) {
        return std::string(R"({"target": "Game", "component": "ButtonJournal", "action": ")") +
               action + R"(", "argument": ")" + name + R"("})";
    };
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "ScreenRect", "fields": {"anchorMin": )" +
           anchor + R"(, "anchorMax": )" + anchor + R"(, "pivot": )" + anchor +
           R"(, "position": )" + position + R"(, "size": [200, 200]}},
        {"type": "Button", "fields": {"onPress": [)" +
           bind("Press") + R"(], "onRelease": [)" + bind("Release") + R"(], "onClick": [)" +
           bind("Click") + "]}}" + moreComponents + "]}";
}

}  // namespace testing_support
