#pragma once
// What the host answers the page for one call of its bridge: a JSON text, or a text handed over
// as it is (a large answer the page parses once itself), or why the call failed. The one answer
// the commands build and the shells hand to the page; it sits at the bottom, beside Result and
// Status, so that every layer above may build or carry it.

#include <string>
#include <utility>

namespace zumi {

struct BridgeAnswer {
    bool ok = false;
    std::string body;   // ok: the answer as a JSON text, or the text itself with isText
    std::string error;  // !ok: why, for the log; the page only tells success from failure
    bool isText = false;

    // A JSON text (the page receives the value it encodes).
    static BridgeAnswer success(std::string jsonText = "null") { return {true, std::move(jsonText), {}, false}; }
    // A text the page receives as a string, unparsed.
    static BridgeAnswer text(std::string plain) { return {true, std::move(plain), {}, true}; }
    static BridgeAnswer failure(std::string why) { return {false, {}, std::move(why), false}; }
};

}  // namespace zumi
