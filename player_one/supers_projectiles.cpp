// Player one's projectile specials: a free projectile thrown from where the
// fighter stands, from above and beyond the opponent, from beyond it at the
// fighter's own height, or after a dash in front of it. One row per state.
#include "fighter/generic_states.h"
#include "player_one/supers.h"

namespace duel::player_one::specials {

namespace {

// Stands in two columns of the table: the slot that sets pose and hold, and the pair of heads that
// is fired.
constexpr Slot s1 = Slot::One;
constexpr Slot s2 = Slot::Two;
constexpr Stop both = Stop::Both;
constexpr Stop xOnly = Stop::XOnly;
constexpr Entry none = Entry::None;
constexpr Entry chargeUp = Entry::ChargeUp;
constexpr Entry teleport = Entry::TeleportSet;
constexpr Release drask = Release::DraskHold;
constexpr Release thalm = Release::Thalm;
// The placements act at different times. dropIn and farSide move the fighter when the special is
// entered, while dashIn waits for image 5 and is the only one to read the K column; the other rows
// put 0 there.
constexpr Placement stays = Placement::None;
constexpr Placement dropIn = Placement::DropIn;
constexpr Placement farSide = Placement::FarSide;
constexpr Placement dashIn = Placement::DashIn;
// How one side's sprite is scaled across. FightersOwn counts only as the right-hand choice of
// shot(); given for the left it yields a plain factor of 1.
enum class Mirror { None, Mirrored, FightersOwn };
constexpr Mirror no = Mirror::None;
constexpr Mirror mir = Mirror::Mirrored;
constexpr Mirror ownScale = Mirror::FightersOwn;
constexpr bool yes = true;
constexpr bool nope = false;

// Builds a shot from one table line. The optional arguments come last so that most rows can leave
// them out. An absent stillOn differs from 0: PlayerState_RamselOrn4Special2 passes 0, which is a
// set value.
constexpr ProjectileShot shot(double dx, double dy, double sx, double sy, std::string_view sprite, Mirror right,
                              Mirror left, bool flash, bool upsideDown = false,
                              std::optional<double> stillOn = std::nullopt) {
  // Upside down on both sides.
  const double y = upsideDown ? -1 : 1;
  // The mirror touches x and upsideDown touches y, so they combine freely.
  // PlayerState_OrbecSpecial1 passes no, mir and upside down, which gives {1, -1} on the right and
  // {-1, -1} on the left.
  const shared::Scale r{right == Mirror::Mirrored ? -1.0 : 1.0, y};
  const shared::Scale l{left == Mirror::Mirrored ? -1.0 : 1.0, y};
  // Filled by position in the member order of ProjectileShot, not in the order of the parameters:
  // flash goes last. The first four are all doubles, so swapping two of them would still compile.
  return {dx, dy, sx, sy, sprite, r, l, right == Mirror::FightersOwn, stillOn, flash};
}

// clang-format off
constexpr ProjectileRow kProjectileRows[] = {
    // state                               slot heads stop  placement K   entry     release sound sound2
    {"PlayerState_Fighter1Form0Special2",  s2, s2, both,  dropIn,  0,  teleport, 13, drask, nope,
     shot(10, -10, 36, 30, "Solmara", no, no, yes)},
    {"PlayerState_Fighter2Form0Special1",  s1, s1, both,  stays,   0,  none,      6, thalm, yes,
     shot(10, 0, 22, 0, "sFighter2Special", no, no, nope)},
    {"PlayerState_Fighter2Form1Special1",  s1, s1, both,  stays,   0,  none,      5, thalm, yes,
     shot(10, 0, 22, 0, "sFighter2Special", no, no, nope)},
    {"PlayerState_Fighter2Form0Special2",  s2, s2, xOnly, dropIn,  0,  none,      7, thalm, yes,
     shot(20, 6, 36, 30, "sFighter2Special2", no, mir, nope)},
    {"PlayerState_QuenlarIxaSpecial2",     s2, s2, both,  dashIn,  35, teleport, 10, drask, yes,
     shot(10, 0, 18, 0, "Solmara", no, no, yes)},
    // Fires the special-2 pair yet holds for special 1: free on the frame after the release.
    {"PlayerState_DashelSpecial1",         s1, s2, both,  dropIn,  0,  none,     10, thalm, yes,
     shot(20, 6, 36, 30, "sDashelSpecial", no, no, nope)},
    {"PlayerState_TorvikIxaSpecial2",      s2, s2, both,  dropIn,  0,  none,     10, thalm, yes,
     shot(20, 6, 36, 30, "sFighter2Special2", no, mir, nope)},
    {"PlayerState_OrbecSpecial1",          s1, s1, both,  stays,   0,  chargeUp,  7, drask, nope,
     shot(10, -6, 18, -15, "sFighter2Special", no, mir, nope, true)},
    {"PlayerState_OrbecSpecial2",          s2, s2, both,  stays,   0,  chargeUp,  4, drask, yes,
     shot(0, 0, 0, 0, "OrbecSpecial2", ownScale, ownScale, nope, false, 4)},
    {"PlayerState_LucraneForm0Special1",   s1, s1, both,  stays,   0,  chargeUp,  7, drask, nope,
     shot(10, -6, 36, 0, "sFighter2Special", no, mir, nope, true)},
    {"PlayerState_LucraneForm1Special1",   s1, s1, both,  dropIn,  0,  none,      6, thalm, yes,
     shot(20, 6, 36, 30, "sFighter2Special2", no, mir, nope)},
    {"PlayerState_LucraneForm1Special2",   s2, s2, both,  stays,   0,  chargeUp,  9, drask, yes,
     shot(0, 20, 36, 0, "LucraneSpecialAttack2", no, mir, nope, false, 4)},
    {"PlayerState_RamselOrn4Special2",     s2, s2, both,  stays,   0,  chargeUp, 10, drask, yes,
     shot(0, 0, 18, 0, "RamselOrn4Special", no, mir, nope, false, 0)},
    {"PlayerState_NerithSpecial2",         s2, s2, xOnly, farSide, 0,  none,     10, thalm, yes,
     shot(10, 0, 20, 0, "NerithSpecial", no, mir, nope)},
    {"PlayerState_KarthulSpecial1",        s1, s1, both,  stays,   0,  none,      7, thalm, nope,
     shot(10, 0, 18, 0, "KarthulSpecial", no, mir, nope)},
    {"PlayerState_KarthulSpecial2",        s2, s2, xOnly, dropIn,  0,  none,     11, thalm, nope,
     shot(10, 0, 18, 15, "ImvaraSpecial", no, mir, nope)},
    {"PlayerState_ImvaraSpecial1",         s1, s1, both,  stays,   0,  none,     10, thalm, nope,
     shot(10, 0, 18, 0, "ImvaraSpecial", no, no, nope)},
    {"PlayerState_ImvaraSpecial2",         s2, s2, both,  dashIn,  45, teleport,  8, drask, nope,
     shot(10, 0, 18, 0, "ImvaraSpecial", no, no, yes)},
    {"PlayerState_PyndorSpecial1",         s1, s1, both,  stays,   0,  chargeUp,  8, drask, nope,
     shot(35, 0, 0, 0, "PyndorSpecial", no, mir, yes)},
    {"PlayerState_PyndorSpecial2",         s2, s2, both,  stays,   0,  chargeUp, 11, drask, nope,
     shot(25, 0, 11, 0, "PyndorSpecial3", no, no, yes)},
    {"PlayerState_WendrelSpecial1",        s1, s1, both,  stays,   0,  none,      6, thalm, yes,
     shot(5, 0, 22, 0, "sFighter2Special", no, no, nope)},
    {"PlayerState_WendrelSpecial2",        s2, s2, xOnly, stays,   0,  none,      7, thalm, yes,
     shot(10, 0, 18, 0, "sWendrelSpecial", no, mir, nope)},
};
// clang-format on

constexpr double kDropAcross = 50;
// Reaches 10 px further than the 50 px of kDropAcross, so a wall just past the landing place
// counts too.
constexpr double kDropProbe = 60;
// y grows downwards, so subtracting lifts the fighter: with the opponent at y 300 it starts at
// 260.
constexpr double kDropAbove = 40;

// Handles the placements made on entry. None and DashIn fall through untouched; the dash belongs
// to runProjectile.
void placeFirst(Fighter& f, Placement p) {
  if (p == Placement::FarSide || p == Placement::DropIn) shared::placeBeyond(f, kRules, kDropProbe, kDropAcross);
  // Comes after placeBeyond so that this height is the one that stays, whatever y was before.
  // Without an opponent y is left alone.
  if (p == Placement::DropIn)
    if (const Fighter* o = other(f)) f.y = o->y - kDropAbove;
}

}  // namespace

// The rows have static storage, so references taken from this span stay good for the whole run.
std::span<const ProjectileRow> projectileRows() { return kProjectileRows; }

// Runs again and again while the state lasts and finds its stage from the current image: entry, an
// optional dash, then the release. The state must carry a ProjectileRow, as the ones made by
// stateOf do, because the row is used without a null check.
void runProjectile(Fighter& f) {
  const ProjectileRow& r = *f.state.row<ProjectileRow>();
  const int slot = number(r.slot);
  // The placing depends on what enter returns. Done on every call, it would keep pulling the
  // fighter back to a spot beside the opponent.
  if (shared::enter(f, kRules, slot, r.stop, shared::Wall::WhileNone, r.entry)) placeFirst(f, r.placement);
  // The dash needs a release later than image 5 to be seen before the shot; the two dash-in rows
  // release on 10 and 8. With no opponent the dash is skipped and the special goes on from where
  // the fighter stands.
  if (r.placement == Placement::DashIn && f.onImage(kDashInImage))
    if (const Fighter* o = other(f)) shared::dashBeside(f, *o, r.dashK);
  // Nothing below happens until the release image, so a pose with too few images would stay stuck
  // here. PlayerState_Fighter1Form0Special2, for example, needs a pose that reaches image 13.
  if (!f.fromImage(r.release)) return;
  // The release comes before the shot, in the same order as in runBeam, and uses the slot that
  // enter was given.
  shared::beginRelease(f, kRules, slot, false, r.sound, true);
  // Takes the heads column, not the slot. For PlayerState_DashelSpecial1, enter and beginRelease
  // get 1 while the shot gets 2; passing slot here would fire the wrong pair for that row alone.
  shared::fireProjectile(f, kRules, number(r.heads), r.shot);
  // Adds to the release sound and does not replace it: PlayerState_OrbecSpecial2 has already
  // passed drask to beginRelease when this runs.
  if (r.sound2) playSound2(f);
}

}  // namespace duel::player_one::specials
