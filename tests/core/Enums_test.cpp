/*
 * Pins how enum members, their names and their numbers convert into one another. The first test
 * sends each listed enumeration through a template that names every member and parses the name
 * back. The other two cover the edges: text that must not parse, and numbers that belong to no
 * member.
 */
#include "core/Enums.h"

#include <gtest/gtest.h>

namespace {

// Every member's name parses back to the member: the name tables match the declarations.
template <class E>
void ExpectRoundTrip() {
    for (E member : EnumMembers<E>()) {
        const auto parsed = ParseEnum<E>(EnumName(member));
        // Stops before an empty optional is dereferenced below. The assertion returns from this
        // helper only, so the remaining enumerations are still checked.
        ASSERT_TRUE(parsed.has_value()) << EnumName(member);
        EXPECT_EQ(*parsed, member);
    }
}

TEST(Enums, EveryMemberNameParsesBackToItsMember) {
    ExpectRoundTrip<WeaponType>();
    ExpectRoundTrip<FireType>();
    ExpectRoundTrip<SceneType>();
    ExpectRoundTrip<EnemyType>();
    ExpectRoundTrip<EffectType>();
    ExpectRoundTrip<PlayerType>();
    ExpectRoundTrip<SceneViewType>();
    ExpectRoundTrip<MapType>();
    ExpectRoundTrip<CameraActiveType>();
    ExpectRoundTrip<WeaponCategoryType>();
    ExpectRoundTrip<GameModeType>();
    ExpectRoundTrip<UIViewPrevious>();
    ExpectRoundTrip<TutorialStepType>();
    ExpectRoundTrip<StepTrigger>();
    ExpectRoundTrip<AiState>();
    ExpectRoundTrip<FSMTranstion>();
    ExpectRoundTrip<SoundType>();
    ExpectRoundTrip<WeaponSoundType>();
    ExpectRoundTrip<NotiType>();
}

TEST(Enums, ParsingIsExactAndRefusesNumbersAndNearMisses) {
    // "6" is refused although 6 is the value of Ak47: parsing takes names, and numbers go through
    // EnumFromValue.
    for (const char* text : {"ak47", "AK47", "Ak47 ", " Ak47", "6", "", "Ak-47"}) {
        EXPECT_FALSE(ParseEnum<WeaponType>(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(ParseEnum<WeaponType>("Remington870"), WeaponType::Remington870);
    EXPECT_EQ(ParseEnum<EffectType>("fX_shortgun"), EffectType::fX_shortgun);
}

TEST(Enums, ValuesOutsideTheEnumerationHaveNoNameAndNoMember) {
    EXPECT_EQ(EnumName(static_cast<WeaponType>(11)), "");
    EXPECT_EQ(EnumName(static_cast<WeaponCategoryType>(5)), "");  // the arsenal's "Soon" tab
    EXPECT_FALSE(EnumFromValue<WeaponType>(11).has_value());
    EXPECT_FALSE(EnumFromValue<WeaponType>(-1).has_value());
    EXPECT_EQ(EnumFromValue<WeaponType>(6), WeaponType::Ak47);
}

} // namespace
