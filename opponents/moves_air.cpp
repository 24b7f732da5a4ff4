// The computer opponents' air chain: three hits that hang where they start and
// go on while the fighters (nearly) touch. Six characters' air hit 2 turns
// into the down attack on down with attack from the second-player controls.
// One row per state; characters that hold another's state are noted where
// their row would be.
#include "fighter/generic_states.h"
#include "fighter/moves_shorthand.h"
#include "opponents/moves_tables.h"

namespace duel::opponents {

namespace {

using namespace moves::shorthand;

// Used by a single row, TorvikIxa's second hit; the other rows in the three tables run at k10.
constexpr HitRate k19 = moves::perSec(19);

// Only QuenlarIxa's air hit 2 notes an attack press, and it reads it back.
constexpr MeleeMove kAir1{Action::AirAttack1, Flag::canAttack, Flag::none, &Fighter::airattack2,
                          nullptr, false, false, Chain::onGap};
// The plain second hit. The follow-up is named as a member of Fighter, not as a fixed state, so
// one move serves many characters: each goes on to whatever its own airattack3 slot holds. The
// nullptr stands where the two variants below name the down attack, so this one has no such
// branch.
constexpr MeleeMove kAir2{Action::AirAttack2, Flag::canAttack2, Flag::none, &Fighter::airattack3,
                          nullptr, false, false, Chain::onGap};
// Differs from kAir2 only in naming attackdown. Five rows use it: TorvikIxa, Lucrane, Dashel,
// Selwyk and Orbec. A fighter given one of these states needs a state in its attackdown slot as
// well as in airattack3.
constexpr MeleeMove kAir2Down{Action::AirAttack2, Flag::canAttack2, Flag::none, &Fighter::airattack3,
                              &Fighter::attackdown, false, false, Chain::onGap};
// The press is noted in canAttack3, and Chain::onFlag makes going on depend on that note instead
// of on the gap. The third hit, kAir3, uses the same flag as its own, so a change to how
// canAttack3 is set or cleared touches both hits. It keeps the down attack too, which makes
// QuenlarIxa the sixth character with that branch.
constexpr MeleeMove kAir2OnPress{Action::AirAttack2, Flag::canAttack2, Flag::canAttack3, &Fighter::airattack3,
                                 &Fighter::attackdown, false, false, Chain::onFlag};
// No follow-up is named, so the chain ends with this hit. Along the chain each hit has a flag of
// its own: canAttack for the first, canAttack2 for the second and canAttack3 here.
constexpr MeleeMove kAir3{Action::AirAttack3, Flag::canAttack3, Flag::none};

// The tables are constexpr, and the address of an object with static storage can be stored in them
// at compile time even where its value could not. The row holds only this pointer, so the state it
// leads to is read while the game runs.
constexpr const StateRef* kEnemy = &states::EnemyState_Normal;

// No vertical offset, drift 0.6.
constexpr MeleeRow air(const MeleeMove& m, std::string_view state, ByForm<HitKind> kind, ByForm<double> image,
                       ByForm<double> dx, HitRate rate, Shapes shape, int window, double end,
                       const StateRef* exit = nullptr) {
  // Fills in what all the air rows share: the opponents' rules, a vertical offset of 0 and the
  // drift. The parameters end with window and then end, matching the T and E columns, while
  // MeleeRow takes end first, so the two change places here. A row written "20, 3" thus has a
  // window of 20 and an end of 3. Both are plain numbers, so swapping them in a row would still
  // compile. Without an exit the pointer stays null; only QuenlarIxa's second hit passes one.
  return {&m, &kOpponentRules, state, strikes(kind, image, dx, 0, rate, shape), end, window, kDrift, {}, false, exit};
}

// clang-format off
constexpr MeleeRow kAir1Rows[] = {
    //  move         state                            kind        image dx  rate shape                                            T   E
    air(kAir1,      "IAState_Fighter1AirAttack",     objHitbox1, 1,    10, k10, "Fighter1Form0Hitbox6",                           20, 3),
    air(kAir1,      "IAState_Fighter2AirAttack",     objHitbox1, 1,    1,  k10, {"Fighter2Form0Hitbox6", "Fighter2Form1Hitbox6"}, 20, 3),
    air(kAir1,      "IAState_TorvikIxaAirAttack",    objHitbox1, 1,    1,  k10, {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"},        20, 3),
    air(kAir1,      "IAState_LucraneAirAttack",      objHitbox1, 1,    0,  k10, "GLucraneHitbox6",                                20, 3),
    // objIAPyndor: Fighter1's
    air(kAir1,      "IAState_DashelAirAttack",       objHitbox1, 1,    1,  k10, "DashelHitbox6",                                  20, 3),
    air(kAir1,      "IAState_QuenlarIxaAirAttack",   objHitbox1, 1,    10, k10, "QuenlarIxaHitbox6",                              20, 3),
    air(kAir1,      "IAState_SelwykAirAttack",       objHitbox1, 1,    1,  k10, "SelwykHitbox6",                                  20, 3),
    air(kAir1,      "IAState_OrbecAirAttack",        objHitbox1, 1,    1,  k10, "OrbecHitbox6",                                   20, 3),
    // objIARamselOrn4: Fighter1's
    air(kAir1,      "IAState_KarthulAirAttack",      objHitbox1, 1,    5,  k10, "KarthulHitbox6",                                 20, 3),
    air(kAir1,      "IAState_ImvaraAirAttack",       objHitbox1, 1,    10, k10, "ImvaraHitbox6",                                  20, 3),
    // objIARamselTez: Fighter1's
    air(kAir1,      "IAState_NerithAirAttack",       objHitbox1, 1,    5,  k10, "NerithHitbox6",                                  20, 3),
    air(kAir1,      "IAState_GullanAirAttack",       objHitbox1, 1,    0,  k10, "GullanHitbox6",                                  20, 3),
    air(kAir1,      "IAState_WendrelAirAttack",      objHitbox1, 1,    0,  k10, "WendrelHitbox6",                                 20, 4),
};

// The first column matters most in this table, because it decides how the hit can go on: eight
// rows take the plain move, five the one with a down attack and one the move that waits for a
// press. Timing is the same throughout, 20 and 3, and only Orbec's hit has a horizontal offset.
// The shape names do not follow the hit's number: Pyndor uses Fighter1Form0Hitbox8 and Gullan its
// own Hitbox8, so a name cannot be worked out from the row above.
constexpr MeleeRow kAir2Rows[] = {
    air(kAir2,        "IAState_Fighter1AirAttack2",   objHitbox1, 1,    0,  k10, "Fighter1Form0Hitbox7",                           20, 3),
    air(kAir2,        "IAState_Fighter2AirAttack2",   objHitbox1, 1,    0,  k10, {"Fighter2Form0Hitbox7", "Fighter2Form1Hitbox7"}, 20, 3),
    air(kAir2Down,    "IAState_TorvikIxaAirAttack2",  objHitbox1, 1,    0,  k19, {"TorvikIxaHitbox7", "TorvikIxa2Hitbox7"},        20, 3),
    air(kAir2Down,    "IAState_LucraneAirAttack2",    objHitbox1, 1,    0,  k10, "GLucraneHitbox7",                                20, 3),
    air(kAir2,        "IAState_PyndorAirAttack2",     objHitbox1, 1,    0,  k10, "Fighter1Form0Hitbox8",                           20, 3),
    air(kAir2Down,    "IAState_DashelAirAttack2",     objHitbox1, 1,    0,  k10, "DashelHitbox7",                                  20, 3),
    // Goes on only after an attack press during the hit, else ends through EnemyState_Normal.
    air(kAir2OnPress, "IAState_QuenlarIxaAirAttack2", objHitbox1, 1,    0,  k10, "QuenlarIxaHitbox7",                              20, 3, kEnemy),
    air(kAir2Down,    "IAState_SelwykAirAttack2",     objHitbox1, 1,    0,  k10, "SelwykHitbox7",                                  20, 3),
    air(kAir2Down,    "IAState_OrbecAirAttack2",      objHitbox1, 1,    8,  k10, "OrbecHitbox7",                                   20, 3),
    // objIARamselOrn4: Fighter1's
    air(kAir2,        "IAState_KarthulAirAttack2",    objHitbox1, 1,    0,  k10, "KarthulHitbox7",                                 20, 3),
    air(kAir2,        "IAState_ImvaraAirAttack2",     objHitbox1, 1,    0,  k10, "ImvaraHitbox7",                                  20, 3),
    // objIARamselTez: Fighter1's
    air(kAir2,        "IAState_NerithAirAttack2",     objHitbox1, 1,    0,  k10, "NerithHitbox7",                                  20, 3),
    air(kAir2,        "IAState_GullanAirAttack2",     objHitbox1, 1,    0,  k10, "GullanHitbox8",                                  20, 3),
    air(kAir2,        "IAState_WendrelAirAttack2",    objHitbox1, 1,    0,  k10, "WendrelHitbox7",                                 20, 3),
};

// Where the first two hits create objHitbox1, the third creates one of three other kinds, so the
// last hit of a chain is a different object. Braces give one value per form and a single value
// serves both: Lucrane in form 0 creates objPlayer2Hitbox3 on image 2 at offset 10, and in form 1
// objPlayer2Hitbox4 on image 1 at offset 0. Its four braced columns must be kept in step. The
// window is 25 for Fighter2 and TorvikIxa and 20 for the rest; the end is 4 for Dashel and Karthul
// and 3 for the rest.
constexpr MeleeRow kAir3Rows[] = {
    //  move    state                           kind                                    image   dx       rate shape                                            T   E
    air(kAir3, "IAState_Fighter1AirAttack3",   objPlayer2Hitbox2,                      1,      0,       k10, "Fighter1Form0Hitbox8",                           20, 3),
    air(kAir3, "IAState_Fighter2AirAttack3",   objPlayer2Hitbox4,                      1,      0,       k10, {"Fighter2Form0Hitbox8", "Fighter2Form1Hitbox8"}, 25, 3),
    air(kAir3, "IAState_TorvikIxaAirAttack3",  objPlayer2Hitbox3,                      1,      0,       k10, {"TorvikIxaHitbox8", "TorvikIxa2Hitbox8"},        25, 3),
    // The form decides the whole hitting object here.
    air(kAir3, "IAState_LucraneAirAttack3",    {objPlayer2Hitbox3, objPlayer2Hitbox4}, {2, 1}, {10, 0}, k10, {"LucraneHitbox8", "LucraneHitbox5"},             20, 3),
    air(kAir3, "IAState_PyndorAirAttack3",     objPlayer2Hitbox2,                      1,      10,      k10, "PyndorHitbox8",                                  20, 3),
    air(kAir3, "IAState_DashelAirAttack3",     objPlayer2Hitbox2,                      1,      0,       k10, "DashelHitbox8",                                  20, 4),
    air(kAir3, "IAState_QuenlarIxaAirAttack3", objPlayer2Hitbox2,                      1,      0,       k10, "QuenlarIxaHitbox8",                              20, 3),
    air(kAir3, "IAState_SelwykAirAttack3",     objPlayer2Hitbox3,                      1,      8,       k10, "SelwykHitbox8",                                  20, 3),
    air(kAir3, "IAState_OrbecAirAttack3",      objPlayer2Hitbox2,                      1,      1,       k10, "OrbecHitbox8",                                   20, 3),
    // objIARamselOrn4: Fighter1's
    air(kAir3, "IAState_KarthulAirAttack3",    objPlayer2Hitbox2,                      1,      0,       k10, "KarthulHitbox8",                                 20, 4),
    air(kAir3, "IAState_ImvaraAirAttack3",     objPlayer2Hitbox2,                      1,      0,       k10, "ImvaraHitbox8",                                  20, 3),
    // objIARamselTez: Fighter1's
    air(kAir3, "IAState_NerithAirAttack3",     objPlayer2Hitbox2,                      1,      0,       k10, "NerithHitbox8",                                  20, 3),
    air(kAir3, "IAState_GullanAirAttack3",     objPlayer2Hitbox2,                      1,      0,       k10, "GullanHitbox8",                                  20, 3),
    air(kAir3, "IAState_WendrelAirAttack3",    objPlayer2Hitbox4,                      1,      0,       k10, "WendrelHitbox5",                                 20, 3),
};
// clang-format on

}  // namespace

// Sets the three air entries and leaves the rest of t as it was. The arrays exist for the whole
// run of the program, so t may go on referring to them after this returns.
void addAirHits(moves::SideTables& t) {
  // There is one row for each state, not for each character: Pyndor's first hit is Fighter1's, so
  // it has no row of its own in this table.
  t.airHit1 = kAir1Rows;
  t.airHit2 = kAir2Rows;
  t.airHit3 = kAir3Rows;
}

}  // namespace duel::opponents
