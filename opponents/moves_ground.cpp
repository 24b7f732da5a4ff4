// The computer opponents' ground chain: hits 1 and 2 go on while the two
// fighters (nearly) touch, hit 3 tosses a coin for the dash-in hit 4; and the
// down attack that air hit 2 leads into. One row per state; characters that
// hold another's state are noted where their row would be.
#include "fighter/moves_shorthand.h"
#include "opponents/moves_tables.h"

namespace duel::opponents {

namespace {

using namespace moves::shorthand;

// Hits 1 and 2 of the characters that note an attack press do so in the flag
// of the next hit; nothing reads it back.
constexpr MeleeMove kHit1{Action::Combo1Attack1, Flag::canAttack, Flag::none, &Fighter::attack2,
                          nullptr, false, false, Chain::onGap};
constexpr MeleeMove kHit1Noted{Action::Combo1Attack1, Flag::canAttack, Flag::canAttack2, &Fighter::attack2,
                               nullptr, false, false, Chain::onGap};
constexpr MeleeMove kHit2{Action::Combo1Attack2, Flag::canAttack2, Flag::none, &Fighter::attack3,
                          nullptr, false, false, Chain::onGap};
constexpr MeleeMove kHit2Noted{Action::Combo1Attack2, Flag::canAttack2, Flag::canAttack3, &Fighter::attack3,
                               nullptr, false, false, Chain::onGap};
constexpr MeleeMove kHit3{Action::Combo1Attack3, Flag::canAttack3, Flag::none, &Fighter::attack4,
                          nullptr, false, false, Chain::onCoin};
constexpr MeleeMove kDown{Action::DownAttack, Flag::canAttack3, Flag::none};

// objHitbox1 at the fighter's origin, rate 10, window 10, drift 0.6.
constexpr MeleeRow hit12(const MeleeMove& m, std::string_view state, double image, double end, double dx,
                         Shapes shape) {
  return {&m, &kOpponentRules, state, strikes(objHitbox1, image, dx, 0, k10, shape), end, 10, kDrift};
}

// Image 1, end image 3, no vertical offset.
constexpr MeleeRow hit3(std::string_view state, ByForm<HitKind> kind, double dx, HitRate rate, double drift,
                        int window, Shapes shape) {
  return {&kHit3, &kOpponentRules, state, strikes(kind, 1, dx, 0, rate, shape), 3, window, drift};
}

// objPlayer2Hitbox4 on image 1, rate 10, end image 3, drift 0.6.
constexpr MeleeRow down(std::string_view state, double dx, double dy, int window, Shapes shape) {
  return {&kDown, &kOpponentRules, state, strikes(objPlayer2Hitbox4, 1, dx, dy, k10, shape), 3, window, kDrift};
}

// clang-format off
constexpr MeleeRow kHit1Rows[] = {
    //    move        state                        hit end dx  shape
    hit12(kHit1,      "IAState_Fighter1Attack",    1,  3,  0,  "Fighter1Form0Hitbox1"),
    hit12(kHit1Noted, "IAState_Fighter2Attack",    1,  3,  0,  {"Fighter2Form0Hitbox1", "Fighter2Form1Hitbox1"}),
    hit12(kHit1,      "IAState_TorvikIxaAttack",   1,  3,  0,  {"TorvikIxaHitbox1", "TorvikIxa2Hitbox1"}),
    hit12(kHit1Noted, "IAState_LucraneAttack",     1,  3,  0,  "GLucraneHitbox1"),
    // objIAPyndor: Fighter1's
    hit12(kHit1Noted, "IAState_DashelAttack",      1,  3,  0,  "DashelHitbox1"),
    hit12(kHit1,      "IAState_QuenlarIxaAttack",  1,  3,  0,  "QuenlarIxaHitbox1"),
    hit12(kHit1Noted, "IAState_SelwykAttack",      1,  3,  0,  "SelwykHitbox1"),
    hit12(kHit1Noted, "IAState_OrbecAttack",       1,  3,  0,  "OrbecHitbox1"),
    // objIARamselOrn4: Fighter1's
    hit12(kHit1,      "IAState_KarthulAttack",     1,  3,  0,  "KarthulHitbox1"),
    hit12(kHit1,      "IAState_ImvaraAttack",      1,  3,  0,  "ImvaraHitbox1"),
    // objIARamselTez: Fighter1's
    hit12(kHit1,      "IAState_NerithAttack",      1,  3,  0,  "NerithHitbox1"),
    hit12(kHit1,      "IAState_GullanAttack",      1,  4,  0,  "GullanHitbox1"),
    hit12(kHit1,      "IAState_WendrelAttack",     1,  3,  0,  "WendrelHitbox1"),
};

constexpr MeleeRow kHit2Rows[] = {
    hit12(kHit2,      "IAState_Fighter1Attack2",   1,  3,  0,  "Fighter1Form0Hitbox2"),
    hit12(kHit2Noted, "IAState_Fighter2Attack2",   1,  3,  0,  {"Fighter2Form0Hitbox2", "Fighter2Form1Hitbox2"}),
    hit12(kHit2,      "IAState_TorvikIxaAttack2",  1,  3,  0,  {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"}),
    hit12(kHit2Noted, "IAState_LucraneAttack2",    1,  3,  0,  "LucraneHitbox2"),
    // objIAPyndor: Fighter1's
    hit12(kHit2,      "IAState_DashelAttack2",     2,  3,  0,  "DashelHitbox2"),
    hit12(kHit2,      "IAState_QuenlarIxaAttack2", 1,  3,  0,  "QuenlarIxaHitbox2"),
    hit12(kHit2Noted, "IAState_SelwykAttack2",     1,  3,  0,  "SelwykHitbox2"),
    hit12(kHit2,      "IAState_OrbecAttack2",      1,  3,  0,  "OrbecHitbox2"),
    // objIARamselOrn4: Fighter1's
    hit12(kHit2,      "IAState_KarthulAttack2",    1,  3,  0,  "KarthulHitbox2"),
    hit12(kHit2,      "IAState_ImvaraAttack2",     1,  3,  10, "ImvaraHitbox2"),
    // objIARamselTez: Fighter1's
    hit12(kHit2,      "IAState_NerithAttack2",     1,  3,  0,  "NerithHitbox2"),
    hit12(kHit2,      "IAState_GullanAttack2",     1,  3,  0,  "GullanHitbox2"),
    hit12(kHit2,      "IAState_WendrelAttack2",    1,  3,  0,  "WendrelHitbox2"),
};

constexpr MeleeRow kHit3Rows[] = {
    //   state                         kind                                   dx  rate drift       window shape
    hit3("IAState_Fighter1Attack3",   objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "Fighter1Form0Hitbox3"),
    // Each form's kind counts only itself.
    hit3("IAState_Fighter2Attack3",   {objPlayer2Hitbox2, objPlayer2Hitbox3}, 10, k10, kDrift,     20,    {"Fighter2Form0Hitbox3", "Fighter2Form1Hitbox3"}),
    hit3("IAState_TorvikIxaAttack3",  objPlayer2Hitbox3,                     10, k12, kSlowDrift, 20,    {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"}),
    hit3("IAState_LucraneAttack3",    objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "LucraneHitbox3"),
    // objIAPyndor: Fighter1's
    hit3("IAState_DashelAttack3",     objPlayer2Hitbox3,                     0,  k10, kDrift,     10,    "DashelHitbox3"),
    hit3("IAState_QuenlarIxaAttack3", objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "QuenlarIxaHitbox3"),
    hit3("IAState_SelwykAttack3",     objPlayer2Hitbox3,                     0,  k10, kDrift,     10,    "SelwykHitbox3"),
    hit3("IAState_OrbecAttack3",      objPlayer2Hitbox3,                     0,  k10, kDrift,     10,    "OrbecHitbox3"),
    // objIARamselOrn4: Fighter1's
    hit3("IAState_KarthulAttack3",    objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "KarthulHitbox3"),
    hit3("IAState_ImvaraAttack3",     objPlayer2Hitbox4,                     10, k10, kDrift,     10,    "ImvaraHitbox3"),
    // objIARamselTez: Fighter1's
    hit3("IAState_NerithAttack3",     objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "NerithHitbox3"),
    hit3("IAState_GullanAttack3",     objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "GullanHitbox3"),
    hit3("IAState_WendrelAttack3",    objPlayer2Hitbox2,                     0,  k10, kDrift,     10,    "WendrelHitbox3"),
};

constexpr MeleeRow kDownRows[] = {
    //   state                            dx  dy window shape
    down("IAState_Fighter1AttackDown",   0,  0, 10,    "Fighter1Form0Hitbox9"),
    down("IAState_Fighter2AttackDown",   10, 0, 30,    {"Fighter2Form0Hitbox9", "Fighter2Form1Hitbox9"}),
    down("IAState_TorvikIxaAttackDown",  10, 0, 30,    {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"}),
    down("IAState_LucraneAttackDown",    0,  0, 10,    "LucraneHitbox5"),
    // objIAPyndor: Fighter1's
    down("IAState_DashelAttackDown",     6,  0, 10,    "DashelHitbox9"),
    down("IAState_QuenlarIxaAttackDown", 16, 0, 10,    "QuenlarIxaHitbox9"),
    down("IAState_SelwykAttackDown",     4,  0, 10,    "SelwykHitbox9"),
    down("IAState_OrbecAttackDown",      4,  0, 10,    "OrbecHitbox9"),
    // objIARamselOrn4: Fighter1's
    down("IAState_KarthulAttackDown",    10, 5, 10,    "KarthulHitbox9"),
    down("IAState_ImvaraAttackDown",     10, 5, 10,    "ImvaraHitbox4"),
    // objIARamselTez: Fighter1's
    down("IAState_NerithAttackDown",     0,  0, 10,    "NerithHitbox9"),
    down("IAState_GullanAttackDown",     0,  0, 10,    "GullanHitbox4"),
    // objIAWendrel: Gullan's
};
// clang-format on

}  // namespace

void addGroundHits(moves::SideTables& t) {
  t.hit1 = kHit1Rows;
  t.hit2 = kHit2Rows;
  t.hit3 = kHit3Rows;
  t.downAttack = kDownRows;
}

}  // namespace duel::opponents
