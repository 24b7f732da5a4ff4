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
constexpr double mirrored = -1;
constexpr double own = 1;

// Trail numbers, right / left: drask 22 / 16, Pellor gun 27 / 28, Reddrask 24 / 18, Rosedrask 23 / 17.
//                                  D    d   S    head right / left             mirror    trail   glow           flash
constexpr BeamShot kDrask{          165, 20, 25, "drask4",        "drask5",        own,      22, 16, "",            flash};
constexpr BeamShot kCorusk{         165, 20, 36, "CoruskHead",    "CoruskHead",    mirrored, 22, 16, "CoruskBody",  flash};
constexpr BeamShot kPellorGun{      155, 10, 36, "PellorGunHead", "PellorGunHead", mirrored, 27, 28, "PellorGunBody", flash};
constexpr BeamShot kSelwyk{         155, 10, 36, "drask4",        "drask5",        own,      22, 16, "",            flash};
constexpr BeamShot kLucrane{        170, 25, 36, "PellorGunHead", "PellorGunHead", mirrored, 27, 28, "PellorGunBody", noFlash};
constexpr BeamShot kReddrask{       165, 20, 25, "Reddrask4",     "Reddrask5",     own,      24, 18, "Reddrask8",   flash};
constexpr BeamShot kRosedrask{      165, 20, 25, "Rosedrask4",    "Rosedrask5",    own,      23, 17, "Rosedrask8",  flash};
constexpr BeamShot kAfterJump{      152,  7, 25, "drask4",        "drask5",        own,      22, 16, "",            flash};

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

void runBeam(Fighter& f) {
  const BeamRow& r = *f.state.row<BeamRow>();
  const int slot = number(r.slot);
  shared::enter(f, kRules, slot, Stop::Both, shared::Wall::WhileNone, r.entry);
  if (r.jumpsFirst && f.onImage(kJumpPlaceImage)) placeAcross(f, kJumpProbe, kJumpBeside, -kJumpBeside);
  if (!f.fromImage(r.release)) return;
  shared::beginRelease(f, kRules, slot, false, Release::DraskHold, true);
  if (r.jumpsFirst) {
    const double to = f.x + (opponentToTheRight(f) ? kJump : -kJump);
    // A jump that would end inside a wall is not taken.
    if (!shared::blockedAt(f, to, f.y) || shared::blockedAt(f, f.x, f.y)) f.x = to;
  }
  shared::fireBeam(f, kRules, slot, r.shot);
}

}  // namespace duel::player_one::specials
