// Player one's moves in the air: the down attack and air hits 1 to 3. The
// fighter hangs where it is while one runs. One row per state; characters
// that hold another's state are noted where their row would be.
#include "fighter/moves_shorthand.h"
#include "player_one/moves_tables.h"

namespace duel::player_one {

namespace {

using namespace moves::shorthand;

// Used by one row, Fighter1's down attack. The divisor works because the dividend is 1.0: written
// as 1 / 3 it would be an integer division, and the rate handed to perFrame would be 0.
constexpr HitRate kThird = moves::perFrame(1.0 / 3);
// The rate of Fighter1's three air hits and of the two Pyndor has rows for; every other air hit
// below takes k10. Changing it therefore alters both characters together, and leaves Fighter1's
// down attack, on kThird, as it was.
constexpr HitRate kFourTenths = moves::perFrame(0.4);

// Names canAttack, the same flag as air hit 1, but none as its second flag and no follow-up
// method, so this record leads on to no further move. Rows store the address of these records,
// which is why they sit at namespace scope: a constexpr row cannot point at an automatic local.
constexpr MeleeMove kDown{Action::DownAttack, Flag::canAttack, Flag::none};
// The three air hits are chained by their flags: the second flag of one is the first flag of the
// next, so canAttack leads to canAttack2, then canAttack3, then none. The method pointer names the
// follow-up, here airattack2. Change a flag in one record and its neighbour has to change with it,
// or the chain no longer joins up.
constexpr MeleeMove kAir1{Action::AirAttack1, Flag::canAttack, Flag::canAttack2, &Fighter::airattack2};
// The one record with two follow-ups: airattack3 carries the chain on, and attackdown leaves it
// for the down attack. Their order matters, since both are pointers to Fighter members given by
// position.
constexpr MeleeMove kAir2{Action::AirAttack2, Flag::canAttack2, Flag::canAttack3, &Fighter::airattack3,
                          &Fighter::attackdown};
// End of the chain: with Flag::none and no follow-up method, nothing is named to come after the
// third hit.
constexpr MeleeMove kAir3{Action::AirAttack3, Flag::canAttack3, Flag::none};

// objHitbox3 on image 1, end image 3, window 30.
constexpr MeleeRow down(std::string_view state, double dx, double dy, HitRate rate, Shapes shape, double drift) {
  // Drift is a parameter here, while the air hit helpers fix it at kDrift, because down attacks
  // use both kDrift and kSlowDrift. This is also the one helper that takes a vertical offset:
  // Karthul and Imvara pass -5, the other rows 0.
  return {&kDown, &kPlayerOneRules, state, strikes(objHitbox3, 1, dx, dy, rate, shape), 3, 30, drift};
}

// Air hits 1 and 2: objHitbox on image 1, no vertical offset, window 20, drift 0.6.
constexpr MeleeRow air12(const MeleeMove& m, std::string_view state, double dx, HitRate rate, Shapes shape,
                         double endImage) {
  // The row keeps the address of m, not a copy, so m must outlive the table: pass kAir1 or kAir2,
  // never a temporary. The end image stays a parameter because two rows differ from the usual 3:
  // Wendrel's first hit and QuenlarIxa's second both end on 4.
  return {&m, &kPlayerOneRules, state, strikes(objHitbox, 1, dx, 0, rate, shape), endImage, 20, kDrift};
}

// No vertical offset, window 25, drift 0.6.
constexpr MeleeRow air3(std::string_view state, ByForm<HitKind> kind, ByForm<double> image, ByForm<double> dx,
                        HitRate rate, Shapes shape, double endImage) {
  // Kind, image and dx can each differ by form, and a plain value such as objHitbox2 or 1 stands
  // for both forms. Rate, end image, window and drift are single values, so a character whose
  // forms differed in one of those could not be written as one row with this helper.
  return {&kAir3, &kPlayerOneRules, state, strikes(kind, image, dx, 0, rate, shape), endImage, 25, kDrift};
}

// clang-format off
constexpr MeleeRow kDownRows[] = {
    //    state                               dx  dy  rate         shape                                            drift
    down("PlayerState_Fighter1AttackDown",   0,  0,  kThird,      "Fighter1Form0Hitbox9",                           kSlowDrift),
    down("PlayerState_Fighter2AttackDown",   10, 0,  k10,         {"Fighter2Form0Hitbox9", "Fighter2Form1Hitbox9"}, kDrift),
    down("PlayerState_QuenlarIxaAttackDown", 10, 0,  k12,         "QuenlarIxaHitbox9",                              kSlowDrift),
    down("PlayerState_DashelAttackDown",     3,  0,  k10,         "DashelHitbox9",                                  kDrift),
    down("PlayerState_TorvikIxaAttackDown",  10, 0,  k10,         {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"},        kDrift),
    down("PlayerState_SelwykAttackDown",     3,  0,  k10,         "SelwykHitbox9",                                  kDrift),
    down("PlayerState_OrbecAttackDown",      3,  0,  k10,         "OrbecHitbox9",                                   kDrift),
    down("PlayerState_LucraneAttackDown",    0,  0,  k10,         "LucraneHitbox5",                                 kDrift),
    // objRamselOrn41: Fighter1's
    down("PlayerState_KarthulAttackDown",    10, -5, k10,         "KarthulHitbox9",                                 kSlowDrift),
    down("PlayerState_ImvaraAttackDown",     10, -5, k10,         "ImvaraHitbox4",                                  kSlowDrift),
    down("PlayerState_RamselTezAttackDown",  10, 0,  k10,         "RamselTezHitbox9",                               kSlowDrift),
    down("PlayerState_NerithAttackDown",     0,  0,  k10,         "NerithHitbox9",                                  kSlowDrift),
    down("PlayerState_GullanAttackDown",     0,  0,  k10,         "GullanHitbox4",                                  kSlowDrift),
    down("PlayerState_WendrelAttackDown",    0,  0,  k10,         "WendrelHitbox5",                                 kSlowDrift),
    // objPyndor1: Fighter1's
};

// Shape names cannot be worked out from the state name, so each is spelled out. TorvikIxa uses the
// same pair as in its down attack, and RamselTez uses Fighter1's shape with its own dx of 5 and
// rate k10. The state names carry no 1, unlike the 2 and 3 of the later hits.
constexpr MeleeRow kAir1Rows[] = {
    //     move   state                               dx  rate         shape                                            end
    air12(kAir1, "PlayerState_Fighter1AirAttack",    10, kFourTenths, "Fighter1Form0Hitbox6",                           3),
    air12(kAir1, "PlayerState_Fighter2AirAttack",    1,  k10,         {"Fighter2Form0Hitbox6", "Fighter2Form1Hitbox6"}, 3),
    air12(kAir1, "PlayerState_QuenlarIxaAirAttack",  10, k10,         "QuenlarIxaHitbox6",                              3),
    air12(kAir1, "PlayerState_DashelAirAttack",      0,  k10,         "DashelHitbox6",                                  3),
    air12(kAir1, "PlayerState_TorvikIxaAirAttack",   1,  k10,         {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"},        3),
    air12(kAir1, "PlayerState_SelwykAirAttack",      0,  k10,         "SelwykHitbox6",                                  3),
    air12(kAir1, "PlayerState_OrbecAirAttack",       0,  k10,         "OrbecHitbox6",                                   3),
    air12(kAir1, "PlayerState_LucraneAirAttack",     0,  k10,         "GLucraneHitbox6",                                3),
    // objRamselOrn41: Fighter1's
    air12(kAir1, "PlayerState_KarthulAirAttack",     10, k10,         "KarthulHitbox6",                                 3),
    air12(kAir1, "PlayerState_ImvaraAirAttack",      10, k10,         "ImvaraHitbox6",                                  3),
    air12(kAir1, "PlayerState_RamselTezAirAttack",   5,  k10,         "Fighter1Form0Hitbox6",                           3),
    air12(kAir1, "PlayerState_NerithAirAttack",      10, k10,         "NerithHitbox6",                                  3),
    air12(kAir1, "PlayerState_GullanAirAttack",      0,  k10,         "GullanHitbox6",                                  3),
    air12(kAir1, "PlayerState_WendrelAirAttack",     0,  k10,         "WendrelHitbox6",                                 4),
    // objPyndor1: Fighter1's
};

// Pyndor has a row of its own from this hit on, though its down attack and first air hit are
// Fighter1's. That row pairs Fighter1's rate with Fighter1Form0Hitbox8, the shape Fighter1 itself
// uses in its third hit, not its second. An edit to Fighter1's row here therefore does not reach
// Pyndor.
constexpr MeleeRow kAir2Rows[] = {
    air12(kAir2, "PlayerState_Fighter1AirAttack2",   0,  kFourTenths, "Fighter1Form0Hitbox7",                           3),
    air12(kAir2, "PlayerState_Fighter2AirAttack2",   0,  k10,         {"Fighter2Form0Hitbox7", "Fighter2Form1Hitbox7"}, 3),
    air12(kAir2, "PlayerState_QuenlarIxaAirAttack2", 0,  k10,         "QuenlarIxaHitbox7",                              4),
    air12(kAir2, "PlayerState_DashelAirAttack2",     0,  k10,         "DashelHitbox7",                                  3),
    air12(kAir2, "PlayerState_TorvikIxaAirAttack2",  0,  k10,         {"TorvikIxaHitbox7", "TorvikIxa2Hitbox7"},        3),
    air12(kAir2, "PlayerState_SelwykAirAttack2",     0,  k10,         "SelwykHitbox7",                                  3),
    air12(kAir2, "PlayerState_OrbecAirAttack2",      0,  k10,         "OrbecHitbox7",                                   3),
    air12(kAir2, "PlayerState_LucraneAirAttack2",    0,  k10,         "GLucraneHitbox7",                                3),
    // objRamselOrn41: Fighter1's
    air12(kAir2, "PlayerState_KarthulAirAttack2",    0,  k10,         "KarthulHitbox7",                                 3),
    air12(kAir2, "PlayerState_ImvaraAirAttack2",     10, k10,         "ImvaraHitbox7",                                  3),
    air12(kAir2, "PlayerState_RamselTezAirAttack2",  5,  k10,         "Fighter1Form0Hitbox7",                           3),
    air12(kAir2, "PlayerState_NerithAirAttack2",     0,  k10,         "NerithHitbox7",                                  3),
    air12(kAir2, "PlayerState_GullanAirAttack2",     0,  k10,         "GullanHitbox7",                                  3),
    air12(kAir2, "PlayerState_WendrelAirAttack2",    0,  k10,         "WendrelHitbox7",                                 3),
    air12(kAir2, "PlayerState_PyndorAirAttack2",     0,  kFourTenths, "Fighter1Form0Hitbox8",                           3),
};

// The hitbox object varies by character here, so it is a column. In Lucrane's row the first
// entries belong together, as do the second: one form strikes with objHitbox4 on image 2 at dx 10
// with LucraneHitbox8, the other with objHitbox3 on image 1 at dx 0 with LucraneHitbox5. That
// second strike equals Lucrane's down attack, and Wendrel's strike equals its own down attack too;
// the window is what differs, 25 here against 30 there.
constexpr MeleeRow kAir3Rows[] = {
    //   state                               kind                      image   dx       rate         shape                                            end
    air3("PlayerState_Fighter1AirAttack3",   objHitbox2,               1,      0,       kFourTenths, "Fighter1Form0Hitbox8",                           3),
    air3("PlayerState_Fighter2AirAttack3",   objHitbox3,               1,      0,       k10,         {"Fighter2Form0Hitbox8", "Fighter2Form1Hitbox8"}, 3),
    air3("PlayerState_QuenlarIxaAirAttack3", objHitbox2,               1,      0,       k10,         "QuenlarIxaHitbox8",                              3),
    air3("PlayerState_DashelAirAttack3",     objHitbox2,               2,      0,       k10,         "DashelHitbox8",                                  4),
    air3("PlayerState_TorvikIxaAirAttack3",  objHitbox4,               1,      0,       k10,         {"TorvikIxaHitbox8", "TorvikIxa2Hitbox8"},        3),
    air3("PlayerState_SelwykAirAttack3",     objHitbox4,               1,      0,       k10,         "SelwykHitbox8",                                  3),
    air3("PlayerState_OrbecAirAttack3",      objHitbox2,               1,      0,       k10,         "OrbecHitbox8",                                   3),
    // The form decides the whole hitbox here.
    air3("PlayerState_LucraneAirAttack3",    {objHitbox4, objHitbox3}, {2, 1}, {10, 0}, k10,         {"LucraneHitbox8", "LucraneHitbox5"},             3),
    // objRamselOrn41: Fighter1's
    air3("PlayerState_KarthulAirAttack3",    objHitbox2,               1,      0,       k10,         "KarthulHitbox8",                                 4),
    air3("PlayerState_ImvaraAirAttack3",     objHitbox2,               1,      10,      k10,         "ImvaraHitbox8",                                  3),
    air3("PlayerState_RamselTezAirAttack3",  objHitbox2,               1,      5,       k10,         "Fighter1Form0Hitbox8",                           3),
    air3("PlayerState_NerithAirAttack3",     objHitbox2,               1,      0,       k10,         "NerithHitbox8",                                  3),
    air3("PlayerState_GullanAirAttack3",     objHitbox2,               1,      0,       k10,         "GullanHitbox8",                                  3),
    air3("PlayerState_WendrelAirAttack3",    objHitbox3,               1,      0,       k10,         "WendrelHitbox5",                                 3),
    air3("PlayerState_PyndorAirAttack3",     objHitbox2,               1,      10,      kFourTenths, "PyndorHitbox8",                                  3),
};
// clang-format on

}  // namespace

// The tables are local to this source file, so this is their one way out: a new table has no
// effect until it is assigned here. Only these four members of t are set and the rest are left
// alone, so other moves can be filled in before or after. The arrays last as long as the program,
// so t may refer to them without owning them.
void addAirHits(moves::SideTables& t) {
  t.downAttack = kDownRows;
  t.airHit1 = kAir1Rows;
  t.airHit2 = kAir2Rows;
  t.airHit3 = kAir3Rows;
}

}  // namespace duel::player_one
