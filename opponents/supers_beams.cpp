// The computer opponents' held beams: a head with its aura trail flies from the
// hand toward player one, with the beam's body and a flash, while the fighter
// holds its pose. One row per state.
#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "opponents/supers.h"

namespace duel::opponent_specials {

namespace {

constexpr Wall whileNone = Wall::WhileNone;
constexpr Wall always = Wall::Always;
constexpr Entry drask = Entry::ChargeUp;
constexpr Entry none = Entry::None;
constexpr bool back = true;
constexpr bool stays = false;

// clang-format off
//                           H    B   S   head right / left               left mirror trail right / left  body
constexpr BeamShot kDrask   {165, 20, 25, "drask4",        "drask5",         1, 22, 16, ""};
constexpr BeamShot kDrask18 {165, 20, 18, "drask4",        "drask5",         1, 22, 16, ""};
constexpr BeamShot kGun     {155, 10, 36, "PellorGunHead", "PellorGunHead", -1, 27, 28, "PellorGunBody"};
constexpr BeamShot kGun2    {170, 25, 36, "PellorGunHead", "PellorGunHead", -1, 27, 28, "PellorGunBody"};
constexpr BeamShot kCorusk  {165, 20, 36, "CoruskHead",    "CoruskHead",    -1, 22, 16, "CoruskBody"};
constexpr BeamShot kSelwyk  {155, 10, 36, "drask4",        "drask5",         1, 22, 16, ""};
constexpr BeamShot kRed     {165, 20, 36, "Reddrask4",     "Reddrask5",      1, 24, 18, "Reddrask8"};
constexpr BeamShot kRose    {165, 20, 36, "Rosedrask4",    "Rosedrask5",     1, 23, 17, "Rosedrask8"};
constexpr BeamShot kLeapShot{152,  7, 25, "drask4",        "drask5",         1, 22, 16, ""};

constexpr BeamRow kBeamRows[] = {
    // state                               slot  F   camera 0  wall       charge
    {"IAState_Fighter1Form0Special1",     1,  7, stays, whileNone, drask, kDrask},
    {"EnemyState_Fighter1Form1Special1",  1,  8, stays, always,    drask, kDrask18},
    {"IAState_TorvikIxaSpecial1",         1,  8, back,  always,    none,  kGun},
    {"IAState_TorvikIxa2Special1",        1, 10, back,  always,    none,  kGun},
    {"IAState_LucraneForm0Special2",      2,  5, stays, always,    none,  kGun2},
    {"IAState_QuenlarIxaSpecial1",        1, 14, back,  whileNone, drask, kCorusk},
    {"IAState_SelwykSpecial1",            1,  8, stays, always,    drask, kSelwyk},
    {"IAState_RamselOrn4Special1",        1,  8, stays, whileNone, drask, kRed},
    {"IAState_NerithSpecial1",            1,  8, stays, whileNone, drask, kRose},
    {"IAState_NerithUlmSpecial1",         1,  9, stays, whileNone, drask, kRose},
    // Placed beside player one on image 5, then leaps past it; no charge-up, yet the hold sound.
    {"IAState_RamselTezSpecial2",         2, 19, stays, whileNone, none,  kLeapShot, true},
};
// clang-format on

constexpr double kPlaceImage = 5;
constexpr double kLeap = 90;

}  // namespace

std::span<const BeamRow> beamRows() { return kBeamRows; }

void runBeam(Fighter& f) {
  const BeamRow& r = *f.state.row<BeamRow>();
  const specials::SideRules& rules = *r.rules;
  specials::enter(f, rules, r.slot, specials::Stop::Both, r.wall, r.charge);
  if (r.leapsFirst && f.onImage(kPlaceImage)) specials::placeBeside(f, rules);
  if (!f.fromImage(r.release)) return;
  if (r.leapsFirst) {
    const Fighter* p1 = specials::otherFighter(f, rules);
    f.x = specials::clearOfWalls(f, f.x + (p1 && clearlyAbove(p1->x, f.x) ? kLeap : -kLeap), f.y);
  }
  const bool draskHold = r.charge == Entry::ChargeUp || r.leapsFirst;
  specials::beginRelease(f, rules, r.slot, r.cameraBack, draskHold ? Release::DraskHold : Release::Thalm, true);
  specials::fireBeam(f, rules, r.slot, r.shot);
}

}  // namespace duel::opponent_specials
