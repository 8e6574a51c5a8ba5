#pragma once
// The generic pose functions every controller can name in its clips:
//   "idle"     standing, breathing                 "walk"     a walking cycle (one stride pair)
//   "run"      a running cycle, leaning forward     "attack"   both arms raised and struck down
//   "die"      collapse backwards, lying at the end "fall"     knocked down backwards, lying
//   "getup"    from lying back to standing          "shoot"    aiming with a recoil at the start
//   "reload"   left hand to the belt and back       "kick"     right foot kicks forward at 0.4
//   "swap"     gun lowered, changed, raised         "aim"      holding a gun up, still
//   "defense"  arms crossed before the face         "hurt"     a flinch backwards and recovery
//   "shamble_idle"  swaying, arms half raised, head cocked (the undead standing)
//   "shamble"       a shambling walk, both arms reaching forward
//   "shamble_run"   a lurching run, arms clawing forward, the body thrown ahead
// Cycles ("walk", "run", "idle" and the shambles) start and end in the same pose, so they loop without a jump.
namespace engine {

class PoseLibrary;

class GenericPoses {
public:
    static void RegisterAll(PoseLibrary& library);
};

} // namespace engine
