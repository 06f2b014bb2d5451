/*
 * Keeps a stack of path segments and joins it into each error as it is recorded, so Push and Pop
 * must balance.
 */
#include "engine/content/ParseContext.h"

namespace engine {

void ParseContext::Push(const std::string& segment) { _path.push_back(segment); }
void ParseContext::Pop() {
    if (!_path.empty()) _path.pop_back();
}

std::string ParseContext::Path() const {
    std::string out;
    for (auto& s : _path) {
        // An index attaches without a dot: "items", "[3]", "speed" gives "items[3].speed".
        if (!out.empty() && !s.empty() && s[0] != '[') out += '.';
        out += s;
    }
    return out;
}

void ParseContext::Expected(const std::string& what) {
    std::string path = Path();
    _errors.push_back(_file + ": " + (path.empty() ? "" : path + ": ") + "expected " + what);
}

void ParseContext::Error(const std::string& text) {
    std::string path = Path();
    _errors.push_back(_file + ": " + (path.empty() ? "" : path + ": ") + text);
}

} // namespace engine
