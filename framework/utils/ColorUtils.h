/*
 * Supplies interface code with shared compile-time colours, so that drawing code can refer to a
 * role or a shade instead of repeating its components.
 */
#pragma once
// Named colours for interface elements (red, green, blue, opacity in [0, 1]).
#include <glm/vec4.hpp>

namespace Corvane::Core::Runtime::Utils {

class ColorUtils {
public:
    // Static constexpr members are implicitly inline, so this header can be included in many
    // source files without a separate definition.
    static constexpr glm::vec4 Yellow{1.0f, 0.84f, 0.0f, 1.0f};
    static constexpr glm::vec4 Orange{1.0f, 0.55f, 0.0f, 1.0f};
    static constexpr glm::vec4 Red{0.9f, 0.12f, 0.12f, 1.0f};
    static constexpr glm::vec4 Green{0.2f, 0.8f, 0.25f, 1.0f};
    // Has the same red, green and blue as Shown, so blending between the two changes opacity
    // alone.
    static constexpr glm::vec4 Faded{1.0f, 1.0f, 1.0f, 0.0f};  // white, fully transparent
    static constexpr glm::vec4 Shown{1.0f, 1.0f, 1.0f, 1.0f};  // white, fully opaque
    static constexpr glm::vec4 HalfShown{1.0f, 1.0f, 1.0f, 0.5f};
    static constexpr glm::vec4 TextNormal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 TextDark{0.13f, 0.13f, 0.13f, 1.0f};
    static constexpr glm::vec4 TextDisabled{0.55f, 0.55f, 0.55f, 1.0f};
    // Equal to Yellow but defined separately, so changing one leaves the other as it is.
    static constexpr glm::vec4 TextHighlight{1.0f, 0.84f, 0.0f, 1.0f};
    static constexpr glm::vec4 League{0.55f, 0.35f, 0.85f, 1.0f};
    static constexpr glm::vec4 Cloud{0.92f, 0.95f, 1.0f, 1.0f};
    static constexpr glm::vec4 WinBanner{0.25f, 0.75f, 0.3f, 1.0f};
    static constexpr glm::vec4 LoseBanner{0.8f, 0.15f, 0.15f, 1.0f};
};

} // namespace Corvane::Core::Runtime::Utils
