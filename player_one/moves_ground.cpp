// Player one's ground combo: hits 1 to 3 chained by presses, and the dash-in
// hits 4 and 5 that a landed hit 3 (then a landed hit 4) opens. One row per
// state; characters that hold another's state are noted where their row would be.
#include "fighter/moves_shorthand.h"
#include "player_one/moves_tables.h"

namespace duel::player_one {

namespace {

using namespace moves::shorthand;
using moves::beside;
using moves::besideAtOwnHeight;
using moves::onTop;

// Values stand in field order: the action, the flag the hit clears, the flag that admits the next
// press, then the Fighter member tied to the next hit. Hit 1 uses up canAttack and chains through
// canAttack2, the one flag of the three that hit 2 clears in its turn.
constexpr MeleeMove kHit1{Action::Combo1Attack1, Flag::canAttack, Flag::canAttack2, &Fighter::attack2};
// Takes over from hit 1 on canAttack2 and passes on through canAttack3. Both flags start false in
// PlayerOneCharacter::onCreate, so a fighter that has just been created has only canAttack open.
constexpr MeleeMove kHit2{Action::Combo1Attack2, Flag::canAttack2, Flag::canAttack3, &Fighter::attack3};
// End of the press chain: it clears canAttack3 and sets no flag in exchange. The kComboWindow case
// of PlayerOneCharacter::onTimer is what raises canAttack again and zeroes combo.
constexpr MeleeMove kHit3{Action::Combo1Attack3, Flag::canAttack3, Flag::none};
// Opened by a landed hit instead of a press, so there is no flag to use up or to raise. The fields
// are named here because the ones between chainSets and dashIn keep their defaults.
constexpr MeleeMove kHit4{.action = Action::Combo1Attack4, .clears = Flag::none, .chainSets = Flag::none, .dashIn = true};
// Last hit of the combo and the only ground move with resetsCombo set. Like hit 4 it is a dash-in
// and touches no chain flag.
constexpr MeleeMove kHit5{
    .action = Action::Combo1Attack5, .clears = Flag::none, .chainSets = Flag::none, .resetsCombo = true, .dashIn = true};

// Hits 1 and 2: objHitbox, no vertical offset, rate 10, window 10, drift.
constexpr MeleeRow chained(const MeleeMove& m, std::string_view state, double hitImage, double endImage,
                           double forward, Shapes shape) {
  // The row keeps the address of m, so a caller must pass a namespace-scope constant such as
  // kHit1; a temporary would not compile inside a constexpr table. The values follow MeleeRow's
  // field order, and the placement and facing fields at its end keep their defaults. For
  // PlayerState_GullanAttack this gives a strike on image 2, end image 4, window 10 and kDrift.
  return {&m, &kPlayerOneRules, state, strikes(objHitbox, hitImage, forward, 0, k10, shape), endImage, 10, kDrift};
}

// Hit 3: image 1, end image 3, no vertical offset, drift.
constexpr MeleeRow hit3(std::string_view state, ByForm<HitKind> kind, double forward, ByForm<HitRate> rate,
                        Shapes shape, int window) {
  // Kind and rate come in by form, and a single value in a row serves both forms.
  // PlayerState_Fighter2Attack3 thus strikes with objHitbox2 at k12 in form 0 and with objHitbox4
  // at k10 in form 1, while forward 10 and window 20 hold for both. The window is a parameter
  // here, unlike in chained, because the characters differ in it.
  return {&kHit3, &kPlayerOneRules, state, strikes(kind, 1, forward, 0, rate, shape), 3, window, kDrift};
}

// Hit 4: image 1, rate 10. The rows that face anew after the placement also drift.
constexpr MeleeRow hit4(std::string_view state, Placement place, bool faceAgain, ByForm<HitKind> kind,
                        ByForm<double> forward, double down, Shapes shape, double endImage, int window) {
  // faceAgain is used twice: it picks the drift and is also stored in the row, so the two can't
  // disagree. PlayerState_Fighter2Attack4 passes yes and gets kDrift with facing on;
  // PlayerState_Fighter1Attack4 passes no and gets drift 0 with facing off. Here forward may
  // differ by form too, which hits 1 to 3 do not allow.
  return {&kHit4,   &kPlayerOneRules,         state, strikes(kind, 1, forward, down, k10, shape), endImage, window,
          faceAgain ? kDrift : 0, place, faceAgain};
}

// Hit 5: window 20.
constexpr MeleeRow hit5(std::string_view state, Placement place, bool faceAgain, ByForm<HitKind> kind,
                        double hitImage, double forward, double down, HitRate rate, Shapes shape, double endImage) {
  // Same tie between facing and drift as in hit4. The strike image and the rate vary by row here,
  // while the window is fixed: PlayerState_DashelAttack5 strikes on image 2 and ends on 4,
  // PlayerState_Fighter1Attack5 strikes on 1 and ends on 3, and both get window 20.
  return {&kHit5, &kPlayerOneRules, state, strikes(kind, hitImage, forward, down, rate, shape), endImage, 20,
          faceAgain ? kDrift : 0, place, faceAgain};
}

// Words for the facing column of the hit 4 and hit 5 tables. A yes also switches the drift on, so
// changing a cell changes how the fighter moves as well as where it faces.
constexpr bool yes = true;
constexpr bool no = false;

// clang-format off
constexpr MeleeRow kHit1Rows[] = {
    //     move   state                           hit end forward shape
    chained(kHit1, "PlayerState_Fighter1Attack",   1, 3, 0,  "Fighter1Form0Hitbox1"),
    chained(kHit1, "PlayerState_Fighter2Attack",   1, 3, 0,  {"Fighter2Form0Hitbox1", "Fighter2Form1Hitbox1"}),
    chained(kHit1, "PlayerState_QuenlarIxaAttack", 1, 3, 0,  "QuenlarIxaHitbox1"),
    chained(kHit1, "PlayerState_DashelAttack",     1, 3, 0,  "DashelHitbox1"),
    chained(kHit1, "PlayerState_TorvikIxaAttack",  1, 3, 0,  {"TorvikIxaHitbox1", "TorvikIxa2Hitbox1"}),
    chained(kHit1, "PlayerState_SelwykAttack",     1, 3, 0,  "SelwykHitbox1"),
    chained(kHit1, "PlayerState_OrbecAttack",      1, 3, 0,  "OrbecHitbox1"),
    chained(kHit1, "PlayerState_LucraneAttack",    1, 3, 10, "GLucraneHitbox1"),
    // objRamselOrn41: Fighter1's
    chained(kHit1, "PlayerState_KarthulAttack",    1, 3, 0,  "KarthulHitbox1"),
    chained(kHit1, "PlayerState_ImvaraAttack",     1, 3, 0,  "ImvaraHitbox1"),
    // objRamselTez1: Fighter1's
    chained(kHit1, "PlayerState_NerithAttack",     1, 3, 0,  "NerithHitbox1"),
    chained(kHit1, "PlayerState_GullanAttack",     2, 4, 0,  "GullanHitbox1"),
    chained(kHit1, "PlayerState_WendrelAttack",    1, 3, 0,  "WendrelHitbox1"),
    // objPyndor1: Fighter1's
};

// RamselTez has a row of its own here although it holds Fighter1's hit 1: it keeps Fighter1's
// shape but moves the hitbox forward by 1 instead of 0. The late strike on image 2 with end image
// 4 belongs to Dashel in this table, whereas in the hit 1 table it belongs to Gullan.
constexpr MeleeRow kHit2Rows[] = {
    chained(kHit2, "PlayerState_Fighter1Attack2",   1, 3, 0,  "Fighter1Form0Hitbox2"),
    chained(kHit2, "PlayerState_Fighter2Attack2",   1, 3, 0,  {"Fighter2Form0Hitbox2", "Fighter2Form1Hitbox2"}),
    chained(kHit2, "PlayerState_QuenlarIxaAttack2", 1, 3, 0,  "QuenlarIxaHitbox2"),
    chained(kHit2, "PlayerState_DashelAttack2",     2, 4, 0,  "DashelHitbox2"),
    chained(kHit2, "PlayerState_TorvikIxaAttack2",  1, 3, 0,  {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"}),
    chained(kHit2, "PlayerState_SelwykAttack2",     1, 3, 0,  "SelwykHitbox2"),
    chained(kHit2, "PlayerState_OrbecAttack2",      1, 3, 0,  "OrbecHitbox2"),
    chained(kHit2, "PlayerState_LucraneAttack2",    1, 3, 10, "LucraneHitbox2"),
    // objRamselOrn41: Fighter1's
    chained(kHit2, "PlayerState_KarthulAttack2",    1, 3, 0,  "KarthulHitbox2"),
    chained(kHit2, "PlayerState_ImvaraAttack2",     1, 3, 10, "ImvaraHitbox2"),
    chained(kHit2, "PlayerState_RamselTezAttack2",  1, 3, 1,  "Fighter1Form0Hitbox2"),
    chained(kHit2, "PlayerState_NerithAttack2",     1, 3, 0,  "NerithHitbox2"),
    chained(kHit2, "PlayerState_GullanAttack2",     1, 3, 0,  "GullanHitbox2"),
    chained(kHit2, "PlayerState_WendrelAttack2",    1, 3, 0,  "WendrelHitbox2"),
    // objPyndor1: Fighter1's
};

// Braces give form 0 first, then form 1; a bare value covers both. The TorvikIxa row names the
// same two shapes as its hit 2 row, so an edit to either sprite changes both hits. RamselTez goes
// back to Fighter1's row here, after its own hit 2 and before its own hits 4 and 5.
constexpr MeleeRow kHit3Rows[] = {
    //    state                            kind                        forward rate       shape                                          window
    hit3("PlayerState_Fighter1Attack3",   objHitbox2,                  0,  k10,        "Fighter1Form0Hitbox3",                         10),
    hit3("PlayerState_Fighter2Attack3",   {objHitbox2, objHitbox4},    10, {k12, k10}, {"Fighter2Form0Hitbox3", "Fighter2Form1Hitbox3"}, 20),
    hit3("PlayerState_QuenlarIxaAttack3", objHitbox2,                  0,  k10,        "QuenlarIxaHitbox3",                            20),
    hit3("PlayerState_DashelAttack3",     objHitbox4,                  10, k10,        "DashelHitbox3",                                20),
    hit3("PlayerState_TorvikIxaAttack3",  objHitbox4,                  10, k10,        {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"},      20),
    hit3("PlayerState_SelwykAttack3",     objHitbox4,                  0,  k10,        "SelwykHitbox3",                                20),
    hit3("PlayerState_OrbecAttack3",      objHitbox4,                  0,  k10,        "OrbecHitbox3",                                 20),
    hit3("PlayerState_LucraneAttack3",    objHitbox2,                  0,  k10,        "LucraneHitbox3",                               20),
    // objRamselOrn41: Fighter1's
    hit3("PlayerState_KarthulAttack3",    objHitbox2,                  0,  k10,        "KarthulHitbox3",                               10),
    hit3("PlayerState_ImvaraAttack3",     objHitbox2,                  0,  k10,        "ImvaraHitbox3",                                10),
    // objRamselTez1: Fighter1's
    hit3("PlayerState_NerithAttack3",     objHitbox2,                  0,  k10,        "NerithHitbox3",                                10),
    hit3("PlayerState_GullanAttack3",     objHitbox2,                  0,  k10,        "GullanHitbox3",                                10),
    hit3("PlayerState_WendrelAttack3",    objHitbox2,                  0,  k10,        "WendrelHitbox3",                               10),
    // objPyndor1: Fighter1's
};

// Each character's window equals the one its hit 3 uses: 10 for Fighter1 and from Karthul down, 20
// for the rest. RamselTez has 10 as well, matching the Fighter1 hit 3 it holds. Down is signed, so
// Orbec's 7 and Imvara's -5 shift the hitbox in opposite vertical directions. TorvikIxa is the one
// row whose forward differs by form, 10 in form 0 and 15 in form 1.
constexpr MeleeRow kHit4Rows[] = {
    //    state                            placement               facing kind                      forward   down shape                                          end window
    hit4("PlayerState_Fighter1Attack4",   beside(40, 10),          no,  objHitbox3,               16,       0,  "Fighter1Form0Hitbox4",                         3, 10),
    hit4("PlayerState_Fighter2Attack4",   beside(40, 0),           yes, {objHitbox2, objHitbox3}, 10,       0,  {"Fighter2Form0Hitbox4", "Fighter2Form1Hitbox4"}, 4, 20),
    hit4("PlayerState_QuenlarIxaAttack4", beside(35, 10),          no,  objHitbox3,               16,       0,  "QuenlarIxaHitbox4",                            3, 20),
    hit4("PlayerState_DashelAttack4",     beside(35, 10),          no,  objHitbox2,               3,        0,  "DashelHitbox4",                                3, 20),
    hit4("PlayerState_TorvikIxaAttack4",  beside(40, 0),           yes, {objHitbox3, objHitbox2}, {10, 15}, 0,  {"TorvikIxaHitbox4", "TorvikIxa2Hitbox4"},      3, 20),
    hit4("PlayerState_SelwykAttack4",     beside(35, 10),          no,  objHitbox3,               10,       0,  "SelwykHitbox4",                                3, 20),
    hit4("PlayerState_OrbecAttack4",      beside(35, 10),          no,  objHitbox3,               14,       7,  "OrbecHitbox4",                                 3, 20),
    hit4("PlayerState_LucraneAttack4",    beside(35, 10),          no,  objHitbox3,               8,        4,  "LucraneHitbox4",                               3, 20),
    // objRamselOrn41: Fighter1's
    hit4("PlayerState_KarthulAttack4",    beside(30, 0),           no,  objHitbox4,               10,       0,  "KarthulHitbox4",                               3, 10),
    hit4("PlayerState_ImvaraAttack4",     beside(30, 0),           no,  objHitbox3,               10,       -5, "ImvaraHitbox4",                                3, 10),
    hit4("PlayerState_RamselTezAttack4",  beside(30, 0),           no,  objHitbox3,               1,        0,  "Fighter1Form0Hitbox4",                         3, 10),
    hit4("PlayerState_NerithAttack4",     beside(30, 0),           no,  objHitbox4,               10,       0,  "NerithHitbox4",                                3, 10),
    hit4("PlayerState_GullanAttack4",     beside(40, 10),          no,  objHitbox3,               6,        0,  "GullanHitbox4",                                3, 10),
    hit4("PlayerState_WendrelAttack4",    besideAtOwnHeight(35),   no,  objHitbox4,               16,       0,  "WendrelHitbox4",                               3, 10),
    // objPyndor1: Fighter1's
};

// kOwn stands in exactly the rows whose character has window 10 in hit 4; the others use k10.
// Facing is set per hit, not per character: Lucrane has no in hit 4 but yes here, and so drifts
// only in this one of its two dash-ins. RamselTez stops borrowing Fighter1's shapes at this hit
// and has one of its own for each form.
constexpr MeleeRow kHit5Rows[] = {
    //    state                            placement       facing kind                      hit forward down rate  shape                                          end
    hit5("PlayerState_Fighter1Attack5",   beside(35, 10), no,  objHitbox4,               1, 10,     0,  kOwn, "Fighter1Form0Hitbox5",                         3),
    hit5("PlayerState_Fighter2Attack5",   beside(40, 0),  yes, objHitbox2,               1, 10,     0,  k10,  {"Fighter2Form0Hitbox5", "Fighter2Form1Hitbox5"}, 3),
    hit5("PlayerState_QuenlarIxaAttack5", beside(35, 10), no,  objHitbox2,               1, 5,      0,  k10,  "QuenlarIxaHitbox5",                            3),
    hit5("PlayerState_DashelAttack5",     beside(35, 10), no,  objHitbox3,               2, 5,      0,  k10,  "DashelHitbox5",                                4),
    hit5("PlayerState_TorvikIxaAttack5",  beside(40, 0),  yes, {objHitbox2, objHitbox4}, 1, 10,     0,  k10,  {"TorvikIxaHitbox5", "TorvikIxa2Hitbox5"},      4),
    hit5("PlayerState_SelwykAttack5",     beside(35, 10), no,  objHitbox4,               1, 5,      0,  k10,  "SelwykHitbox5",                                3),
    hit5("PlayerState_OrbecAttack5",      beside(35, 10), no,  objHitbox3,               1, 10,     3,  k10,  "OrbecHitbox5",                                 3),
    hit5("PlayerState_LucraneAttack5",    beside(35, 10), yes, objHitbox3,               1, 10,     0,  k10,  "LucraneHitbox5",                               3),
    // objRamselOrn41: Fighter1's
    hit5("PlayerState_KarthulAttack5",    onTop(40),      no,  objHitbox3,               1, 0,      0,  kOwn, "KarthulHitbox5",                               4),
    hit5("PlayerState_ImvaraAttack5",     beside(35, 0),  no,  objHitbox3,               1, 10,     -5, kOwn, "ImvaraHitbox5",                                3),
    hit5("PlayerState_RamselTezAttack5",  beside(35, 0),  no,  {objHitbox2, objHitbox3}, 1, 5,      0,  kOwn, {"RamselTezHitbox5", "RamselWixHitbox5"},       3),
    hit5("PlayerState_NerithAttack5",     beside(35, 0),  no,  objHitbox3,               1, 10,     0,  kOwn, "NerithHitbox5",                                3),
    hit5("PlayerState_GullanAttack5",     onTop(30),      no,  objHitbox3,               1, 0,      0,  kOwn, "GullanHitbox5",                                3),
    hit5("PlayerState_WendrelAttack5",    onTop(30),      no,  objHitbox3,               1, 10,     0,  kOwn, "WendrelHitbox5",                               3),
    // objPyndor1: Fighter1's
};
// clang-format on

}  // namespace

// Called by moveTables() while it builds the one set of tables. It writes hit1 to hit5 and reads
// nothing from t, so it does not depend on what the other add functions have filled in.
void addGroundHits(moves::SideTables& t) {
  // The arrays are constants at namespace scope and live as long as the program, so nothing here
  // needs freeing or keeping alive. Their lengths are deduced and differ, 13 rows for hits 1 and 3
  // and 14 for hits 2, 4 and 5, so code must not pair rows of two tables by index.
  t.hit1 = kHit1Rows;
  t.hit2 = kHit2Rows;
  t.hit3 = kHit3Rows;
  t.hit4 = kHit4Rows;
  t.hit5 = kHit5Rows;
}

}  // namespace duel::player_one
