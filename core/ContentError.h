#pragma once
// One thing wrong with the content: which file, where in it (a JSON path such as
// "rawWeapons[3].FireType", "" for the whole file) and why.
#include <string>

struct ContentError {
    std::string file;
    std::string path;
    std::string reason;

    // "file: path: reason", or "file: reason" when the path is empty.
    std::string ToString() const { return file + ": " + (path.empty() ? "" : path + ": ") + reason; }
};
