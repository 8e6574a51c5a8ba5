#pragma once
// The application core's part of the end-of-run state dump: the scene view, the profile (keys named
// after its fields: GameLevel, Money, weaponEquips, IsComplete, stepList), the ad counters and the
// remote-configuration values.
namespace app {

void AddCoreStateContributors();

} // namespace app
