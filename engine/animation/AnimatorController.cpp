/*
 * Linear searches that turn a hash or a layer name into an index into the vector searched. The
 * first match wins, and -1 means no match, so callers must test the result before indexing.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

} // namespace engine
