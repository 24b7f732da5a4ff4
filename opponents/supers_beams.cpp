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
constexpr Charge drask = Charge::Drask;
constexpr Charge none = Charge::None;
constexpr bool back = true;
constexpr bool stays = false;

// clang-format off
//                          pair  H    S   head left / right                 trail  left mirror  B   body
constexpr BeamShot kDrask  {1, 165, 25, "drask5",        "drask4",        16, 22,  1, 20, ""};
constexpr BeamShot kDrask18{1, 165, 18, "drask5",        "drask4",        16, 22,  1, 20, ""};
constexpr BeamShot kGun    {1, 155, 36, "PellorGunHead", "PellorGunHead", 28, 27, -1, 10, "PellorGunBody"};
constexpr BeamShot kGun2   {2, 170, 36, "PellorGunHead", "PellorGunHead", 28, 27, -1, 25, "PellorGunBody"};
constexpr BeamShot kCorusk {1, 165, 36, "CoruskHead",    "CoruskHead",    16, 22, -1, 20, "CoruskBody"};
constexpr BeamShot kSelwyk {1, 155, 36, "drask5",        "drask4",        16, 22,  1, 10, ""};
constexpr BeamShot kRed    {1, 165, 36, "Reddrask5",     "Reddrask4",     18, 24,  1, 20, "Reddrask8"};
constexpr BeamShot kRose   {1, 165, 36, "Rosedrask5",    "Rosedrask4",    17, 23,  1, 20, "Rosedrask8"};
constexpr BeamShot kLeapShot{2, 152, 25, "drask5",        "drask4",        16, 22,  1,  7, ""};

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
constexpr double kPlaceProbe = 100;
constexpr double kPlaceBeside = 30;
constexpr double kLeap = 90;

// Beside player one: right of it when a wall stands just beyond, else left.
void placeBeside(Fighter& f) {
  const Fighter* p1 = specials::otherFighter(f, specials::opponentRules());
  if (!p1) return;
  const bool wall = specials::blockedAt(f, p1->x + kPlaceProbe, f.y);
  f.y = p1->y;
  f.x = specials::clearOfWalls(f, p1->x + (wall ? kPlaceBeside : -kPlaceBeside), f.y);
}

}  // namespace

std::span<const BeamRow> beamRows() { return kBeamRows; }

const BeamShot& straightBeam() { return kDrask; }

void runBeam(Fighter& f) {
  const BeamRow& r = *f.state.row<BeamRow>();
  if (enter(f, poseOf(r.slot))) closeUp(f, r.wall, r.charge);
  if (r.leapsFirst && f.onImage(kPlaceImage)) placeBeside(f);
  if (!f.fromImage(r.release)) return;
  if (r.leapsFirst) {
    const Fighter* p1 = specials::otherFighter(f, specials::opponentRules());
    f.x = specials::clearOfWalls(f, f.x + (p1 && clearlyAbove(p1->x, f.x) ? kLeap : -kLeap), f.y);
  }
  const bool draskHold = r.charge == Charge::Drask || r.leapsFirst;
  beginRelease(f, r.shot.pair, r.cameraBack, draskHold ? Release::DraskHold : Release::Thalm);
  fireBeam(f, r.shot);
}

}  // namespace duel::opponent_specials
