/*
 * Drains the page's queue of questions from render(), oldest first, until none waits. Each
 * question is copied into a C++ buffer, answer() turns it into JSON by looking at the interface,
 * the screen size or the world, and the reply goes back to the page. Only replying takes a
 * question off the queue, so every copy must be followed by one reply before the next copy.
 */
#include "engine/app/PageQuestions.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

// The next question as "kind\nargument" written into `text` (up to `room` bytes); its length,
// 0 when none waits. One that does not fit is left waiting, for a larger buffer.
EM_JS(int, nextPageQuestion, (char* text, int room), {
    var asked = Module.pageQuestions;
    if (!asked || !asked.length) return 0;
    var question = asked[0].kind + "\n" + asked[0].argument;
    var length = lengthBytesUTF8(question);
    if (length + 1 <= room) stringToUTF8(question, text, room);
    return length;
});

// Removes the same front question that nextPageQuestion read. JSON.parse throws on malformed text,
// so every answer must be valid JSON.
EM_JS(void, answerPageQuestion, (const char* json),
      { Module.pageQuestions.shift().answer(JSON.parse(UTF8ToString(json))); });

namespace engine {

namespace {

std::string quoted(const std::string& text) {
    std::string json = "\"";
    // Bytes of 0x80 and above pass unchanged, which keeps UTF-8 text intact; the unsigned cast
    // stops them counting as control characters.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace

std::string PageQuestions::answer(const std::string& kind, const std::string& argument) const {
    if (kind == "button") {
        const auto box = ui_.tappableBox(argument);
        if (!box) return "null";
        const Vec2 screen = input_.screenSize();
        char json[160];
        std::snprintf(json, sizeof json, R"({"box": [%g, %g, %g, %g], "screen": [%g, %g]})",
                      box->min.x, box->min.y, box->max.x, box->max.y, screen.x, screen.y);
        return json;
    }
    if (kind == "text") {
        const SceneObject* object = world_.findObject(argument);
        const Label* label = object ? object->find<Label>() : nullptr;
        return label && label->isActiveAndEnabled() ? quoted(label->text) : "null";
    }
    return "null";
}

void PageQuestions::render() {
    std::string question(256, '\0');
    for (;;) {
        const int length = nextPageQuestion(question.data(), static_cast<int>(question.size()));
        if (length == 0) return;
        // The length leaves out the terminator: 255 bytes fit the first buffer, while 256 make it
        // grow to 257 and ask again.
        if (static_cast<size_t>(length) >= question.size()) {
            question.assign(static_cast<size_t>(length) + 1, '\0');
            continue;
        }
        const std::string asked(question.data(), static_cast<size_t>(length));
        const size_t split = asked.find('\n');
        answerPageQuestion(answer(asked.substr(0, split), asked.substr(split + 1)).c_str());
    }
}

}  // namespace engine
