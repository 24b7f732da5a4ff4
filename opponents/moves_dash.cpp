// The computer opponents' dash-in hits 4 and 5: each appears beside (or above)
// player one, holds it still for two images, strikes once and drifts. Hit 4
// tosses a coin for hit 5. One row per state; characters that hold another's
// state are noted where their row would be.
#include "fighter/generic_states.h"
#include "opponents/ia_states.h"
#include "fighter/moves_shorthand.h"
#include "opponents/moves_tables.h"

namespace duel::opponents {

namespace {

using namespace moves::shorthand;

// The coin toss alone decides whether hit 5 follows, so this move clears and sets no attack flag,
// unlike ground hits 1 to 3, which each clear the flag of their own hit. chainTo is a pointer to a
// member, not a state: the one shared move leads to whatever state the fighter at hand holds in
// its attack5 slot.
constexpr MeleeMove kHit4{.action = Action::Combo1Attack4, .clears = Flag::none, .chainSets = Flag::none,
                          .chainTo = &Fighter::attack5, .dashIn = true, .chainBy = Chain::onCoin,
                          .resetsComboOnEntry = true};
// No chainTo: the chain ends here, so each row names the state that follows as its exit.
// Chain::onCoin is left out for the same reason.
constexpr MeleeMove kHit5{.action = Action::Combo1Attack5, .clears = Flag::none, .chainSets = Flag::none,
                          .dashIn = true, .resetsComboOnEntry = true};

// At player one's height, K px to the side the mirror scale names.
constexpr Placement side(double k) { return {k, 0.0}; }
// The same, then 15 x scale px lower.
constexpr Placement sideThenDown(double k) { return {k, 0.0, 15}; }
// Used by hit 5 alone: Nerith's row at 45, Gullan's and Wendrel's at 30. The other rows in both
// tables place the opponent to the side.
constexpr Placement above(double h) { return moves::onTop(h); }

// The address of the shared handle, not a copy. A constexpr pointer may only point at an object
// with static storage, so an exit state added here must be a namespace-scope handle like these
// two.
constexpr const StateRef* kEnemy = &states::EnemyState_Normal;
// The exit for Lucrane, Dashel, QuenlarIxa, Selwyk and Orbec; the other hit 5 rows leave through
// kEnemy. It is the state an opponent also starts in and returns to when its hurt timer ends.
constexpr const StateRef* kIdle = &states::IAState_Normal;

// Window 20, drift 0.6, facing taken anew after the placement.
constexpr MeleeRow hit4(std::string_view state, Placement place, ByForm<HitKind> kind, ByForm<double> d, double e,
                        ByForm<HitRate> rate, Shapes shape, double hitImage, double end) {
  // The cells are matched by position, and strikes takes the hit image second, before the offsets,
  // while the row lists it after the shape. In TorvikIxa's row form 0 strikes with
  // objPlayer2Hitbox4 at offset 17 and rate 12, form 1 with objPlayer2Hitbox2 at offset 15 and
  // rate 10; both hit on image 1 and end at image 3. A single value in a cell serves both forms.
  // No exit is given, so that field keeps its default.
  return {&kHit4, &kOpponentRules, state, strikes(kind, hitImage, d, e, rate, shape), end, 20, kDrift, place, true};
}
// Only the kind and the shape can differ by form here; offset and rate are single values, so a row
// that needs them per form needs ByForm parameters as in hit4. The exit has no default, so a new
// row cannot leave it out by accident.
constexpr MeleeRow hit5(std::string_view state, Placement place, ByForm<HitKind> kind, double d, double e,
                        HitRate rate, Shapes shape, double hitImage, double end, const StateRef* exit) {
  // Same order as hit4, with the exit added last. Dashel's row, for example, strikes on image 2
  // with offset 1, ends at image 4 and then goes to IAState_Normal.
  return {&kHit5, &kOpponentRules, state, strikes(kind, hitImage, d, e, rate, shape), end, 20, kDrift, place, true,
          exit};
}

// clang-format off
constexpr MeleeRow kHit4Rows[] = {
    //   state                         placement  kind                                    d         e  rate        shape                                           F  E
    hit4("IAState_Fighter1Attack4",   side(40),  objPlayer2Hitbox4,                      10,       0, k10,        "Fighter1Form0Hitbox4",                         1, 3),
    hit4("IAState_Fighter2Attack4",   side(40),  {objPlayer2Hitbox2, objPlayer2Hitbox4}, {0, 10},  0, k10,        {"Fighter2Form0Hitbox4", "Fighter2Form1Hitbox4"}, 1, 4),
    hit4("IAState_TorvikIxaAttack4",  side(40),  {objPlayer2Hitbox4, objPlayer2Hitbox2}, {17, 15}, 0, {k12, k10}, {"TorvikIxaHitbox4", "TorvikIxa2Hitbox4"},      1, 3),
    hit4("IAState_LucraneAttack4",    side(35),  objPlayer2Hitbox4,                      8,        4, k10,        "LucraneHitbox4",                               1, 3),
    // objIAPyndor: Fighter1's
    hit4("IAState_DashelAttack4",     side(35),  objPlayer2Hitbox2,                      0,        0, k10,        "DashelHitbox4",                                1, 3),
    hit4("IAState_QuenlarIxaAttack4", side(35),  objPlayer2Hitbox4,                      16,       0, k10,        "QuenlarIxaHitbox4",                            1, 3),
    hit4("IAState_SelwykAttack4",     side(35),  objPlayer2Hitbox4,                      10,       0, k10,        "SelwykHitbox4",                                1, 3),
    hit4("IAState_OrbecAttack4",      side(35),  objPlayer2Hitbox4,                      14,       5, k10,        "OrbecHitbox4",                                 1, 3),
    // objIARamselOrn4: Fighter1's
    hit4("IAState_KarthulAttack4",    side(40),  objPlayer2Hitbox3,                      10,       5, k10,        "KarthulHitbox4",                               1, 3),
    hit4("IAState_ImvaraAttack4",     side(40),  objPlayer2Hitbox3,                      10,       5, k10,        "NerithHitbox4",                                1, 3),
    // objIARamselTez: Fighter1's
    hit4("IAState_NerithAttack4",     side(40),  objPlayer2Hitbox3,                      10,       0, k10,        "NerithHitbox4",                                1, 3),
    hit4("IAState_GullanAttack4",     side(40),  objPlayer2Hitbox4,                      6,        0, k10,        "GullanHitbox4",                                1, 3),
    hit4("IAState_WendrelAttack4",    side(35),  objPlayer2Hitbox3,                      16,       0, k10,        "WendrelHitbox4",                               1, 3),
};

// The state name is the key by which an opponent's slot finds its row, so it must match the name
// in the slot plan exactly. RamselOrn4's row equals Fighter1's except for the placement, which
// lacks the 15 px drop, so a change to one does not reach the other. The shape need not carry the
// row's own character: Karthul's row uses NerithHitbox4, as Nerith's does.
constexpr MeleeRow kHit5Rows[] = {
    //   state                         placement         kind                                    d   e  rate  shape                                           F  E  exit
    hit5("IAState_Fighter1Attack5",   sideThenDown(40), objPlayer2Hitbox3,                      10, 0, k10,  "Fighter1Form0Hitbox4",                         2, 3, kEnemy),
    hit5("IAState_Fighter2Attack5",   side(40),         objPlayer2Hitbox2,                      10, 0, k10,  {"Fighter2Form0Hitbox5", "Fighter2Form1Hitbox5"}, 1, 3, kEnemy),
    hit5("IAState_TorvikIxaAttack5",  side(40),         {objPlayer2Hitbox2, objPlayer2Hitbox3}, 10, 0, k10,  {"TorvikIxaHitbox5", "TorvikIxa2Hitbox5"},      1, 4, kEnemy),
    hit5("IAState_LucraneAttack5",    side(35),         objPlayer2Hitbox4,                      10, 0, k10,  "LucraneHitbox5",                               1, 3, kIdle),
    // objIAPyndor: Fighter1's
    hit5("IAState_DashelAttack5",     side(40),         objPlayer2Hitbox4,                      1,  0, k10,  "DashelHitbox5",                                2, 4, kIdle),
    hit5("IAState_QuenlarIxaAttack5", side(40),         objPlayer2Hitbox2,                      10, 0, k10,  "QuenlarIxaHitbox5",                            2, 3, kIdle),
    hit5("IAState_SelwykAttack5",     side(40),         objPlayer2Hitbox3,                      10, 0, k10,  "SelwykHitbox5",                                1, 3, kIdle),
    hit5("IAState_OrbecAttack5",      side(40),         objPlayer2Hitbox4,                      10, 0, k10,  "OrbecHitbox5",                                 1, 3, kIdle),
    hit5("IAState_RamselOrn4Attack5", side(40),         objPlayer2Hitbox3,                      10, 0, k10,  "Fighter1Form0Hitbox4",                         2, 3, kEnemy),
    hit5("IAState_KarthulAttack5",    side(40),         objPlayer2Hitbox4,                      10, 0, k10,  "NerithHitbox4",                                1, 3, kEnemy),
    hit5("IAState_ImvaraAttack5",     side(40),         objPlayer2Hitbox4,                      10, 5, k10,  "ImvaraHitbox5",                                1, 3, kEnemy),
    hit5("IAState_RamselTezAttack5",  side(35),         {objPlayer2Hitbox2, objPlayer2Hitbox4}, 5,  0, kOwn, {"RamselTezHitbox5", "RamselWixHitbox5"},       1, 3, kEnemy),
    hit5("IAState_NerithAttack5",     above(45),        objPlayer2Hitbox4,                      10, 5, k10,  "NerithHitbox4",                                1, 3, kEnemy),
    hit5("IAState_GullanAttack5",     above(30),        objPlayer2Hitbox4,                      0,  0, k10,  "GullanHitbox4",                                1, 3, kEnemy),
    hit5("IAState_WendrelAttack5",    above(30),        objPlayer2Hitbox4,                      10, 0, k10,  "WendrelHitbox4",                               1, 3, kEnemy),
};
// clang-format on

}  // namespace

// Called once, while moveTables builds its set. It assigns these two tables and leaves the rest of
// t alone, so its place before or after the ground hits and charges makes no difference.
void addDashHits(moves::SideTables& t) {
  // The row arrays are namespace-scope constants and live as long as the program, so t may refer
  // to them without owning them.
  t.hit4 = kHit4Rows;
  // Hit 4 leads to the attack5 slot, which is filled by name from the registered states; without
  // this table those names would find nothing and the slot would hold no state.
  t.hit5 = kHit5Rows;
}

}  // namespace duel::opponents
