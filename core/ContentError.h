#pragma once
// One thing wrong with the content: which file, where in it (a JSON path such as
// "rawWeapons[3].FireType", "" for the whole file) and why.
#include <sstream>
#include <string>

struct ContentError {
    std::string file;
    std::string path;
    std::string reason;

    // "file: path: reason", or "file: reason" when the path is empty.
    std::string ToString() const { return file + ": " + (path.empty() ? "" : path + ": ") + reason; }

    // A number as a designer writes it in a reason: 0, 0.5, 12, 1e+30 (not 0.000000).
    static std::string Number(double value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
};
