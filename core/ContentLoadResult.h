#pragma once
// What loading a content folder gives: the assets when every rule holds, else every error found.
#include <optional>
#include <vector>

#include "core/ContentAssets.h"
#include "core/ContentError.h"

struct ContentLoadResult {
    std::optional<ContentAssets> assets;  // set only when `errors` is empty
    std::vector<ContentError> errors;     // in file order, then in the order met within a file

    bool ok() const { return assets.has_value(); }
};
