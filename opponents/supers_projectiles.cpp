// The computer opponents' free projectiles: one head thrown toward player one,
// from where the fighter stands, from above and beyond player one, from beyond
// it at the fighter's own height, or after a step in front of it. One row per state.
#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "opponents/supers.h"

namespace duel::opponent_specials {

namespace {

constexpr Wall whileNone = Wall::WhileNone;
constexpr Wall always = Wall::Always;
constexpr Entry drask = Entry::ChargeUp;
constexpr Entry none = Entry::None;
constexpr Release hold = Release::DraskHold;
constexpr Release thalm = Release::Thalm;
// In this table `stays` is a placement, the fighter not being moved; the beam table uses the same
// word for its camera column, which is `no` here.
constexpr Placement stays = Placement::None;
constexpr Placement above = Placement::Above;
constexpr Placement beside = Placement::Beside;
constexpr Placement step = Placement::Step;
constexpr bool back = true;
constexpr bool no = false;

using specials::kMirrored;
using specials::kMirroredUpsideDown;
using specials::kPlain;
using specials::Scale;

// The shot settings that few rows change, with defaults for the rest. `still` is optional because
// 0 is a real value: the RamselOrn4 row sets 0, which is not the same as leaving it empty.
struct Extras {
  Scale left = kPlain;
  bool own = false;
  std::optional<double> still;
};
constexpr Extras plain{};
constexpr Extras leftMirror{kMirrored, false, std::nullopt};
constexpr Extras leftUpsideDown{kMirroredUpsideDown, false, std::nullopt};

// Fills ProjectileShot by position, so the order here must follow that struct's fields. The scale
// before the left one is fixed to kPlain; a row can change only the left. For
// IAState_LucraneForm1Special2, {kMirrored, false, 4} becomes left scale kMirrored, own false,
// still 4, and the closing false is the flash.
constexpr ProjectileShot shot(double dx, double dy, double sx, double sy, std::string_view sprite, Extras x,
                              bool flash) {
  return {dx, dy, sx, sy, sprite, kPlain, x.left, x.own, x.still, flash};
}

// clang-format off
constexpr ProjectileRow kProjectileRows[] = {
    // state                          slot pair placement K  F   camera 0 wall       charge release
    {"IAState_Fighter1Form0Special2", 2, 2, above,  0, 13, no,   whileNone, drask, hold,
     shot(10, -10, 36, 30, "Solmara", plain, true)},
    {"IAState_Fighter2Form0Special1", 1, 1, stays,  0,  6, no,   always,    none,  thalm,
     shot(10, 0, 22, 0, "sFighter2Special", plain, false)},
    {"IAState_Fighter2Form0Special2", 2, 2, above,  0,  7, no,   always,    none,  thalm,
     shot(20, -6, 36, 30, "Solmara", plain, true)},
    {"IAState_Fighter2Form1Special1", 1, 1, stays,  0,  5, no,   always,    none,  thalm,
     shot(10, 0, 22, 0, "sFighter2Special", plain, false)},
    {"IAState_TorvikIxaSpecial2",     2, 2, above,  0, 10, back, always,    none,  thalm,
     shot(20, -6, 36, 30, "Solmara", plain, true)},
    {"IAState_LucraneForm0Special1",  1, 1, stays,  0,  7, no,   always,    drask, hold,
     shot(10, -6, 36, 0, "sFighter2Special", leftUpsideDown, false)},
    // The charge-up goes on playing under the release.
    {"IAState_LucraneForm1Special1",  1, 1, above,  0,  6, no,   always,    drask, thalm,
     shot(20, -6, 36, 30, "sFighter2Special2", plain, true)},
    {"IAState_LucraneForm1Special2",  2, 2, stays,  0,  9, no,   always,    none,  thalm,
     shot(0, 20, 36, 0, "LucraneSpecialAttack2", {kMirrored, false, 4}, false)},
    {"IAState_QuenlarIxaSpecial2",    2, 2, step,  35, 10, back, whileNone, drask, hold,
     shot(10, 0, 36, 0, "Solmara", plain, true)},
    // Throws a head of pair 2 yet holds for pair 1: free on the frame after.
    {"IAState_DashelSpecial1",        1, 2, above,  0,  9, back, always,    none,  thalm,
     shot(20, -6, 36, 30, "Solmara", plain, true)},
    {"IAState_OrbecSpecial1",         1, 1, stays,  0,  7, no,   always,    drask, hold,
     shot(10, -6, 36, -30, "sFighter2Special", leftUpsideDown, false)},
    {"IAState_OrbecSpecial2",         2, 2, stays,  0,  4, no,   always,    none,  thalm,
     shot(0, 0, 0, 0, "OrbecSpecial2", {kPlain, true, 4}, false)},
    {"IAState_RamselOrn4Special2",    2, 2, stays,  0, 10, no,   always,    none,  thalm,
     shot(0, 20, 18, 0, "RamselOrn4Special", {kMirrored, false, 0}, false)},
    {"IAState_NerithSpecial2",        2, 2, beside, 0, 10, no,   always,    none,  thalm,
     shot(10, 0, 20, 0, "NerithSpecial", plain, true)},
    {"IAState_KarthulSpecial1",       1, 1, stays,  0,  7, no,   always,    none,  thalm,
     shot(10, 0, 18, 0, "KarthulSpecial", leftMirror, false)},
    {"IAState_KarthulSpecial2",       2, 2, above,  0, 11, no,   always,    none,  thalm,
     shot(10, 0, 18, 15, "ImvaraSpecial", plain, true)},
    {"IAState_ImvaraSpecial1",        1, 1, stays,  0, 10, no,   always,    none,  thalm,
     shot(10, 0, 18, 0, "ImvaraSpecial", plain, false)},
    {"IAState_ImvaraSpecial2",        2, 2, step,  45,  8, no,   whileNone, drask, hold,
     shot(10, 0, 18, 0, "Solmara", plain, true)},
    {"IAState_PyndorSpecial1",        1, 1, stays,  0,  8, no,   whileNone, drask, hold,
     shot(35, 0, 0, 0, "PyndorSpecial", leftMirror, true)},
    {"IAState_PyndorSpecial2",        2, 2, stays,  0, 11, no,   whileNone, drask, hold,
     shot(25, 0, 11, 0, "PyndorSpecial3", plain, true)},
    {"IAState_WendrelSpecial1",       1, 1, stays,  0,  6, no,   always,    none,  thalm,
     shot(5, 0, 22, 0, "sFighter2Special", plain, false)},
    {"IAState_WendrelSpecial2",       2, 2, stays,  0,  7, no,   always,    none,  thalm,
     shot(10, 0, 18, 0, "sWendrelSpecial", plain, true)},
};
// clang-format on

constexpr double kAboveProbe = 60, kAboveAcross = 50, kAboveRise = 40;
// Both distances are 10 more than their kAbove counterparts, and there is no rise, since Beside
// leaves the height to placeBeyond.
constexpr double kBesideProbe = 70, kBesideAcross = 60;

// Handles only the two placements made on entry. None and Step pass through unmoved, Step being
// carried out later by runProjectile. With no player one the fighter stays where it is and the
// special goes on.
void placeFirst(Fighter& f, const specials::SideRules& rules, Placement p) {
  const Fighter* p1 = specials::otherFighter(f, rules);
  if (!p1) return;
  if (p == Placement::Above) {
    specials::placeBeyond(f, rules, kAboveProbe, kAboveAcross);
    // Comes after placeBeyond so that this height is the one that stands, whatever that call
    // leaves in f.y. Smaller y is higher: with player one at y 300 the fighter ends at 260.
    f.y = p1->y - kAboveRise;
  }
  if (p == Placement::Beside) specials::placeBeyond(f, rules, kBesideProbe, kBesideAcross);
}

}  // namespace

std::span<const ProjectileRow> projectileRows() { return kProjectileRows; }

// Goes through entry, an optional step, then release, choosing the phase from the pose's current
// image. The state must carry a ProjectileRow, as the pointer is used without a check. No count of
// throws is kept here: every call that gets past the release test reaches both beginRelease and
// fireProjectile.
void runProjectile(Fighter& f) {
  const ProjectileRow& r = *f.state.row<ProjectileRow>();
  const specials::SideRules& rules = *r.rules;
  // runBeam enters with the single call `enter`; here the entry is split so that the placement
  // falls between pose and close-up. The close-up then starts with the fighter already at its new
  // place.
  if (specials::enterPose(f, r.slot, specials::Stop::Both)) {
    placeFirst(f, rules, r.placement);
    specials::closeUp(f, rules, r.wall, r.charge);
  }
  // The step has to come before the release, or the head would leave from the old spot. Both Step
  // rows keep to this: they step on image 5 and release from image 10 (QuenlarIxa, step 35) and
  // image 8 (Imvara, step 45). Without player one the step is skipped, yet the throw still
  // follows.
  if (r.placement == Placement::Step && f.onImage(kStepImage))
    if (const Fighter* p1 = specials::otherFighter(f, rules)) specials::dashBeside(f, *p1, r.step);
  if (!f.fromImage(r.release)) return;
  // The hold goes by `slot` and the head by `pair`. They differ for IAState_DashelSpecial1, which
  // holds as 1 and throws from pair 2, so one cannot stand in for the other. No row sets `spends`,
  // so each passes the default true.
  specials::beginRelease(f, rules, r.slot, r.cameraBack, r.sound, r.spends);
  specials::fireProjectile(f, rules, r.pair, r.shot);
}

}  // namespace duel::opponent_specials
