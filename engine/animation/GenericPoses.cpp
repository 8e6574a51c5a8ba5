/*
 * Turns a clip's phase into joint rotations by plain formulas, with no state kept between calls.
 * Three curves shape the motion: a sine for cycles, an eased ramp for one-way moves and a bump for
 * moves that come back. Shared builders for the gun grip, lying down and the gaits write a group
 * of joints, and callers then replace or multiply single joints on top, so the order of writes
 * matters. Joints a function does not write keep what the pose held on entry, so it must come in
 * at rest. RegisterAll hands the finished functions to the library under their clip names.
 */
#include "engine/animation/GenericPoses.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/PoseLibrary.h"

namespace engine {
namespace {
constexpr float kTau = 6.28318530718f;

// Phase counts whole turns, so 0 and 1 give the same value and cycles close. Adding 0.25 to the
// phase gives the cosine, which is how the strides get their knee and bounce timing.
float Wave(float phase) { return std::sin(kTau * phase); }
// 0 before `from`, 1 after `to`, eased in between.
float Ramp(float phase, float from, float to) {
    // The clamp holds the result at 0 or 1 outside the range. `from` and `to` must differ, since
    // their difference is the divisor.
    float t = std::clamp((phase - from) / (to - from), 0.0f, 1.0f);
    // Smoothstep: the slope is zero at both ends, so a move starts and stops gently; t = 0.25
    // gives about 0.16.
    return t * t * (3.0f - 2.0f * t);
}
// 0 → 1 → 0 over [from, to], peaking at `peak`.
float Bump(float phase, float from, float peak, float to) {
    // Both branches give 1 at `peak`, so the curve has no step there.
    return phase < peak ? Ramp(phase, from, peak) : 1.0f - Ramp(phase, peak, to);
}

using S = Skeleton;

// Both arms forward at shoulder height with the elbows slightly bent: a two-handed gun grip.
void HoldGun(Pose& p, float raise = 1.0f) {
    // A product applies its right factor first: the hanging arm is tilted sideways, then swung
    // forward. Both spreads point inwards (negative for the right arm, positive for the left).
    // `raise` scales every angle, so 0 leaves the arms hanging.
    p[Joint::RightUpperArm] = S::Swing(85.0f * raise) * S::Spread(-10.0f * raise);
    p[Joint::RightLowerArm] = S::Swing(10.0f * raise);
    p[Joint::LeftUpperArm] = S::Swing(80.0f * raise) * S::Spread(25.0f * raise);
    p[Joint::LeftLowerArm] = S::Swing(25.0f * raise);
}

void Idle(float phase, Pose& p) {
    float breath = Wave(phase);
    p[Joint::Spine] = S::Lean(2.0f + 1.5f * breath);
    // The head hangs from the spine, so leaning it the other way takes back part of the breathing
    // sway: at phase 0.25 the spine leans 3.5 degrees and the head -1.
    p[Joint::Head] = S::Lean(-1.0f * breath);
    p[Joint::RightUpperArm] = S::Spread(4.0f + breath);
    p[Joint::LeftUpperArm] = S::Spread(-4.0f - breath);
    p[Joint::RightLowerArm] = S::Swing(8.0f);
    p[Joint::LeftLowerArm] = S::Swing(8.0f);
}

void Stride(float phase, Pose& p, float legSwing, float kneeBend, float armSwing, float lean, float bounce) {
    float w = Wave(phase);
    p[Joint::RightUpperLeg] = S::Swing(legSwing * w);
    p[Joint::LeftUpperLeg] = S::Swing(-legSwing * w);
    // The knee bends while its leg swings forward (the lower leg only bends backwards).
    p[Joint::RightLowerLeg] = S::Swing(-kneeBend * std::max(0.0f, Wave(phase + 0.25f)));
    // The negated wave is the right knee's curve half a cycle later, so the knees bend in turn.
    p[Joint::LeftLowerLeg] = S::Swing(-kneeBend * std::max(0.0f, -Wave(phase + 0.25f)));
    // Each arm swings against the leg on its own side.
    p[Joint::RightUpperArm] = S::Swing(-armSwing * w);
    p[Joint::LeftUpperArm] = S::Swing(armSwing * w);
    p[Joint::RightLowerArm] = S::Swing(15.0f + armSwing * 0.5f);
    p[Joint::LeftLowerArm] = S::Swing(15.0f + armSwing * 0.5f);
    p[Joint::Spine] = S::Lean(lean);
    // The absolute value makes two dips per cycle, one for each step.
    p.rootOffset.y = -bounce * std::abs(Wave(phase + 0.25f));
}

void Walk(float phase, Pose& p) { Stride(phase, p, 25.0f, 35.0f, 18.0f, 3.0f, 0.03f); }
void Run(float phase, Pose& p) { Stride(phase, p, 45.0f, 80.0f, 40.0f, 12.0f, 0.08f); }

void Attack(float phase, Pose& p) {
    float raise = Ramp(phase, 0.0f, 0.4f);
    float strike = Ramp(phase, 0.4f, 0.55f);
    float recover = Ramp(phase, 0.7f, 1.0f);
    // The arms reach 150 degrees at phase 0.4, are struck down to 50 by 0.55, hold until 0.7 and
    // ease back to 0 at 1.
    float arm = (150.0f * raise - 100.0f * strike) * (1.0f - recover);
    p[Joint::RightUpperArm] = S::Swing(arm);
    p[Joint::LeftUpperArm] = S::Swing(arm);
    p[Joint::RightLowerArm] = S::Swing(20.0f);
    p[Joint::LeftLowerArm] = S::Swing(20.0f);
    p[Joint::Spine] = S::Lean((-8.0f * raise + 25.0f * strike) * (1.0f - recover));
}

// Lying on the back: the hips turned 90 degrees backwards about x and lowered to the ground.
void LieBack(Pose& p, float amount) {
    // This writes the hips, the whole root offset, the upper arms and the upper legs. A caller
    // that wants its own angles there must set them afterwards.
    p[Joint::Hips] = S::Lean(-90.0f * amount);
    p.rootOffset = glm::vec3(0.0f, -0.8f * amount, -0.9f * amount);
    p[Joint::RightUpperArm] = S::Spread(50.0f * amount);
    p[Joint::LeftUpperArm] = S::Spread(-50.0f * amount);
    p[Joint::RightUpperLeg] = S::Swing(10.0f * amount);
    p[Joint::LeftUpperLeg] = S::Swing(-5.0f * amount);
}

void Die(float phase, Pose& p) {
    // The knees buckle most at 0.3 and are straight again at 0.7, just as the body is flat; the
    // last pose is then held.
    float knees = Bump(phase, 0.0f, 0.3f, 0.7f);
    LieBack(p, Ramp(phase, 0.15f, 0.7f));
    p[Joint::RightLowerLeg] = S::Swing(-60.0f * knees);
    p[Joint::LeftLowerLeg] = S::Swing(-60.0f * knees);
    p[Joint::Head] = S::Lean(20.0f * Ramp(phase, 0.6f, 0.8f));
}

void Fall(float phase, Pose& p) {
    LieBack(p, Ramp(phase, 0.0f, 0.35f));
    float flail = Bump(phase, 0.0f, 0.15f, 0.4f);
    // Multiplying keeps the sideways spread LieBack wrote and adds the flail to it, so this must
    // follow that call.
    p[Joint::RightUpperArm] = p[Joint::RightUpperArm] * S::Swing(70.0f * flail);
    p[Joint::LeftUpperArm] = p[Joint::LeftUpperArm] * S::Swing(70.0f * flail);
}

void GetUp(float phase, Pose& p) {
    float rise = Ramp(phase, 0.2f, 0.9f);
    // The fall in reverse: fully lying until phase 0.2, upright from 0.9.
    LieBack(p, 1.0f - rise);
    float crouch = Bump(phase, 0.1f, 0.5f, 1.0f);
    p[Joint::Spine] = S::Lean(40.0f * crouch);
    // Replaces the leg angles from LieBack, so the crouch alone drives the legs; it is 0 at phase
    // 1, which leaves the body standing.
    p[Joint::RightUpperLeg] = S::Swing(70.0f * crouch);
    p[Joint::LeftUpperLeg] = S::Swing(70.0f * crouch);
    p[Joint::RightLowerLeg] = S::Swing(-100.0f * crouch);
    p[Joint::LeftLowerLeg] = S::Swing(-100.0f * crouch);
}

void Aim(float phase, Pose& p) {
    HoldGun(p);
    p[Joint::Spine] = S::Lean(2.0f + Wave(phase));
}

void Shoot(float phase, Pose& p) {
    HoldGun(p);
    // Starts at full strength with no build-up, so the recoil shows at phase 0, and has died away
    // by 0.6.
    float kick = 1.0f - Ramp(phase, 0.0f, 0.6f);
    p[Joint::RightUpperArm] = p[Joint::RightUpperArm] * S::Swing(12.0f * kick);
    p[Joint::LeftUpperArm] = p[Joint::LeftUpperArm] * S::Swing(12.0f * kick);
    p[Joint::Spine] = S::Lean(-4.0f * kick);
}

void Reload(float phase, Pose& p) {
    float lower = Bump(phase, 0.0f, 0.15f, 0.9f);
    HoldGun(p, 1.0f - 0.4f * lower);
    float reach = Bump(phase, 0.15f, 0.45f, 0.75f);
    // Replaces the left arm of the grip. At full reach the swing is 80 - 90 = -10 degrees,
    // slightly behind the body, while the right arm keeps the lowered gun.
    p[Joint::LeftUpperArm] = S::Swing(80.0f - 90.0f * reach) * S::Spread(-15.0f * reach);
    p[Joint::LeftLowerArm] = S::Swing(25.0f + 40.0f * reach);
    p[Joint::Head] = S::Lean(20.0f * lower);
}

void Kick(float phase, Pose& p) {
    HoldGun(p, 0.8f);
    float chamber = Bump(phase, 0.0f, 0.25f, 0.45f);
    float strike = Bump(phase, 0.25f, 0.4f, 0.75f);
    p[Joint::RightUpperLeg] = S::Swing(60.0f * chamber + 85.0f * strike);
    // The strike factor straightens the knee: at 0.25 the thigh is at 60 and the knee at -90
    // degrees; at 0.4 strike is 1, so the knee is straight with the thigh near 94.
    p[Joint::RightLowerLeg] = S::Swing(-90.0f * chamber * (1.0f - strike));
    p[Joint::Spine] = S::Lean(-15.0f * strike);
    p[Joint::LeftLowerLeg] = S::Swing(-10.0f * strike);
}

void Swap(float phase, Pose& p) {
    float lower = Bump(phase, 0.0f, 0.4f, 1.0f);
    HoldGun(p, 1.0f - 0.7f * lower);
    // As the right factor, the twist turns the arm about its own length before the grip's swing
    // raises it.
    p[Joint::RightUpperArm] = p[Joint::RightUpperArm] * S::Twist(40.0f * lower);
    p[Joint::Spine] = S::Twist(15.0f * lower);
}

void Defense(float phase, Pose& p) {
    // Ramps up and never comes down, so a one-shot clip ends holding the guard.
    float guard = Ramp(phase, 0.0f, 0.3f);
    p[Joint::RightUpperArm] = S::Swing(100.0f * guard) * S::Spread(-30.0f * guard);
    p[Joint::LeftUpperArm] = S::Swing(100.0f * guard) * S::Spread(30.0f * guard);
    p[Joint::RightLowerArm] = S::Swing(90.0f * guard);
    p[Joint::LeftLowerArm] = S::Swing(90.0f * guard);
    p[Joint::Spine] = S::Lean(15.0f * guard);
    p[Joint::Head] = S::Lean(15.0f * guard);
}

void Hurt(float phase, Pose& p) {
    // Idle fills in the arms; the spine and head it writes are replaced by the flinch below.
    Idle(phase, p);
    float flinch = Bump(phase, 0.0f, 0.2f, 1.0f);
    p[Joint::Spine] = S::Lean(-20.0f * flinch);
    p[Joint::Head] = S::Lean(-25.0f * flinch);
    p.rootOffset.z = -0.1f * flinch;
}

// The undead gaits: both arms stay raised towards the prey and paw in turn, the body stoops and
// the head is cocked; the legs stride as in a walk.
struct Gait {
    // Angles are in degrees, bounce in model units. The gaits fill this by position, so reordering
    // the fields would change them.
    float legSwing, kneeBend, reach, armSwing, lean, bounce, sway;
};

void Shamble(float phase, Pose& p, const Gait& g) {
    const float w = Wave(phase);
    const float lift = Wave(phase + 0.25f);
    p[Joint::RightUpperLeg] = S::Swing(g.legSwing * w);
    p[Joint::LeftUpperLeg] = S::Swing(-g.legSwing * w);
    p[Joint::RightLowerLeg] = S::Swing(-g.kneeBend * std::max(0.0f, lift));
    p[Joint::LeftLowerLeg] = S::Swing(-g.kneeBend * std::max(0.0f, -lift));
    // Swinging around `reach` keeps the arms up: with 80 and 10 they move between 70 and 90
    // degrees, in opposite phase.
    p[Joint::RightUpperArm] = S::Swing(g.reach - g.armSwing * w) * S::Spread(8.0f);
    p[Joint::LeftUpperArm] = S::Swing(g.reach + g.armSwing * w) * S::Spread(-8.0f);
    p[Joint::RightLowerArm] = S::Swing(15.0f + 10.0f * std::max(0.0f, w));
    p[Joint::LeftLowerArm] = S::Swing(15.0f + 10.0f * std::max(0.0f, -w));
    p[Joint::Spine] = S::Lean(g.lean + 3.0f * std::abs(lift)) * S::Twist(g.sway * w);
    // Takes back 60% of the stoop so the face stays up: a lean of 26 gives the head -15.6.
    p[Joint::Head] = S::Lean(-g.lean * 0.6f) * S::Spread(6.0f * w);
    // The hips turn against the chest by half its sway; the spine hangs from them, so the chest's
    // net turn is smaller than `sway`.
    p[Joint::Hips] = S::Twist(-g.sway * 0.5f * w);
    p.rootOffset.y = -g.bounce * std::abs(lift);
}

void ShambleIdle(float phase, Pose& p) {
    const float w = Wave(phase);
    p[Joint::Spine] = S::Lean(12.0f + 2.0f * w) * S::Twist(6.0f * w);
    // The 0.3 offset puts the nod out of step with the body's sway, yet it still repeats over a
    // whole phase.
    p[Joint::Head] = S::Spread(14.0f) * S::Lean(-6.0f + 4.0f * Wave(phase + 0.3f));
    p[Joint::RightUpperArm] = S::Swing(35.0f + 6.0f * w) * S::Spread(6.0f);
    p[Joint::LeftUpperArm] = S::Swing(28.0f - 6.0f * w) * S::Spread(-6.0f);
    p[Joint::RightLowerArm] = S::Swing(25.0f);
    p[Joint::LeftLowerArm] = S::Swing(30.0f);
    p[Joint::RightUpperLeg] = S::Swing(6.0f);
    p[Joint::RightLowerLeg] = S::Swing(-10.0f);
    p[Joint::LeftUpperLeg] = S::Swing(-4.0f);
}

void ShambleWalk(float phase, Pose& p) { Shamble(phase, p, {22.0f, 40.0f, 80.0f, 10.0f, 14.0f, 0.04f, 6.0f}); }
void ShambleRun(float phase, Pose& p) { Shamble(phase, p, {42.0f, 85.0f, 70.0f, 28.0f, 26.0f, 0.09f, 10.0f}); }

} // namespace

// Runs while the library is being constructed, so later registrations under these names replace
// the generic ones.
void GenericPoses::RegisterAll(PoseLibrary& library) {
    library.Register("idle", Idle);
    library.Register("walk", Walk);
    library.Register("run", Run);
    library.Register("attack", Attack);
    library.Register("die", Die);
    library.Register("fall", Fall);
    library.Register("getup", GetUp);
    library.Register("aim", Aim);
    library.Register("shoot", Shoot);
    library.Register("reload", Reload);
    library.Register("kick", Kick);
    library.Register("swap", Swap);
    library.Register("defense", Defense);
    library.Register("hurt", Hurt);
    library.Register("shamble_idle", ShambleIdle);
    library.Register("shamble", ShambleWalk);
    library.Register("shamble_run", ShambleRun);
}

} // namespace engine
