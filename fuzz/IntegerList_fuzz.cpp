// The integer-list reader of the preference store: any text reads without a crash, and a list it
// reads whole encodes back to a text that reads as the same list.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/PreferenceListExtension.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Scratch();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int skipped = 0;
    if (auto list = PreferenceListExtension::Decode(text, &skipped); list && skipped == 0) {
        const std::string encoded = PreferenceListExtension::Encode(*list);
        fuzz::Require(PreferenceListExtension::Decode(encoded) == list || (list->empty() && encoded.empty()),
                      "a list read whole reads back the same after encoding");
    }
    if (auto json = PreferenceListExtension::DecodeJsonArray(text)) {
        const std::string encoded = PreferenceListExtension::Encode(*json);
        fuzz::Require(json->empty() || PreferenceListExtension::Decode(encoded) == json, "a JSON array encodes as a list");
    }
    return 0;
}
