// Player one's held beams: a head with its aura trail flies from the hand,
// with a hand glow, while the fighter holds its pose. One row per state.
#include "player_one/supers.h"

namespace duel::player_one::specials {

namespace {

constexpr Slot s1 = Slot::One;
constexpr Slot s2 = Slot::Two;
constexpr Entry none = Entry::None;
constexpr Entry chargeUp = Entry::ChargeUp;
constexpr Entry teleport = Entry::TeleportSet;
constexpr bool flash = true;
constexpr bool noFlash = false;
constexpr bool mirrored = true;
constexpr bool own = false;

//                                  D    d   S    head right / left       mirror    trail right / left                           glow           flash
constexpr BeamShot kDrask{          165, 20, 25, "drask4",     "drask5",     own,      "draskTrailRight",     "draskTrailLeft",     "",            flash};
constexpr BeamShot kCorusk{         165, 20, 36, "CoruskHead", "CoruskHead", mirrored, "draskTrailRight",     "draskTrailLeft",     "CoruskBody",  flash};
constexpr BeamShot kPellorGun{      155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", flash};
constexpr BeamShot kSelwyk{         155, 10, 36, "drask4",     "drask5",     own,      "draskTrailRight",     "draskTrailLeft",     "",            flash};
constexpr BeamShot kLucrane{        170, 25, 36, "PellorGunHead", "PellorGunHead", mirrored, "PellorGunTrailRight", "PellorGunTrailLeft", "PellorGunBody", noFlash};
constexpr BeamShot kReddrask{       165, 20, 25, "Reddrask4",  "Reddrask5",  own,      "ReddraskTrailRight",  "ReddraskTrailLeft",  "Reddrask8",   flash};
constexpr BeamShot kRosedrask{      165, 20, 25, "Rosedrask4", "Rosedrask5", own,      "RosedraskTrailRight", "RosedraskTrailLeft", "Rosedrask8",  flash};
constexpr BeamShot kAfterJump{      152,  7, 25, "drask4",     "drask5",     own,      "draskTrailRight",     "draskTrailLeft",     "",            flash};

// clang-format off
constexpr BeamRow kBeamRows[] = {
    //  state                                slot entry     release  shot
    {"PlayerState_Fighter1Form0Special1",  s1, chargeUp,  7,  kDrask},
    {"PlayerState_Fighter1Form1Special1",  s1, chargeUp,  8,  kDrask},
    {"PlayerState_QuenlarIxaSpecial1",     s1, chargeUp, 14,  kCorusk},
    {"PlayerState_TorvikIxaSpecial1",      s1, none,      8,  kPellorGun},
    {"PlayerState_TorvikIxa2Special1",     s1, none,     10,  kPellorGun},
    {"PlayerState_SelwykSpecial1",         s1, chargeUp,  8,  kSelwyk},
    {"PlayerState_LucraneForm0Special2",   s2, none,      5,  kLucrane},
    {"PlayerState_RamselOrn4Special1",     s1, chargeUp,  8,  kReddrask},
    {"PlayerState_NerithSpecial1",         s1, chargeUp,  8,  kRosedrask},
    {"PlayerState_NerithUlmSpecial1",      s1, chargeUp,  9,  kRosedrask},
    {"PlayerState_RamselTezSpecial2",      s2, teleport, 19,  kAfterJump, true},
};
// clang-format on

// The beam after a jump: beside the opponent on image 5, 90 px past it on release.
constexpr double kJumpPlaceImage = 5;
constexpr double kJumpProbe = 100;
constexpr double kJumpBeside = 30;
constexpr double kJump = 90;

}  // namespace

std::span<const BeamRow> beamRows() { return kBeamRows; }

// The straight beam the rush specials end with.
const BeamShot& straightBeam() { return kDrask; }

void runBeam(Fighter& f) {
  const BeamRow& r = *f.state.row<BeamRow>();
  specialFrame(f, r.slot, Stop::Both, r.entry);
  if (r.jumpsFirst && f.onImage(kJumpPlaceImage)) placeAcross(f, kJumpProbe, kJumpBeside, -kJumpBeside);
  if (!f.fromImage(r.release)) return;
  beginRelease(f, r.slot, Release::Drask, true);
  if (r.jumpsFirst) {
    const double to = f.x + (opponentToTheRight(f) ? kJump : -kJump);
    // A jump that would end inside a wall is not taken.
    if (!blockedAt(f, to, f.y) || blockedAt(f, f.x, f.y)) f.x = to;
  }
  fireBeam(f, r.slot, r.shot);
}

}  // namespace duel::player_one::specials
