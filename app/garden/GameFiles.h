#pragma once
#include <string>

namespace garden_app {

// Where the program finds its own files. An installed game keeps them beside its binary, relative to the
// program's folder (bin/): the window module under ../lib/garden, the content under ../share/garden/content
// with the generated sounds inside it. A game run from its build tree finds the module beside itself, the
// content in the source tree and the sounds in the build tree.
class GameFiles {
public:
    // `option` (--content) when given; else the installed content beside the program when it is there;
    // else the source tree's.
    static std::string ContentFolder(const std::string& option);
    // The window module: beside the program (the build tree), else where the install puts it.
    static std::string WindowModule();
    // A file that the content names by a path relative to its folder (a clip's WAV): in the loaded content
    // folder, else among the files the build generated. Empty when neither has it.
    static std::string FindContentFile(const std::string& relative);
};

} // namespace garden_app
