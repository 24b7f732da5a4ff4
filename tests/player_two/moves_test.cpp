/*
 * Checks the player-two moves twice over: first the game's move rows against expected rows written
 * out by hand, then the moves themselves, played frame by frame in a real match. The hand-written
 * rows in `written` feed both halves, so a wrong number there fails the table tests and the fights
 * alike. Fight tests call fight() first, then start() or enter() a state, and use runToImage() to
 * stop just before the frame that matters; the following step is the one under test. The last
 * tests cover what the melee rows don't: releases on different devices, ki gain, camera modes and
 * the change of form.
 */
#include <gtest/gtest.h>

#include "fighter/moves.h"
#include "match/camera.h"
#include "opponents/moves_tables.h"
#include "player_two/moves_tables.h"
#include "player_two/poses.h"
#include "tests/opponents/expected_moves.h"
#include "tests/player_two/fixture.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using moves::ChargeRow;
using moves::MeleeRow;
using moves::TransformRow;
using player_two::kPlayerTwoRules;

// The row pointer is dereferenced unchecked, so `st` has to be a state made from a melee row. The
// callers here pass states taken from combo slots.
const MeleeRow& meleeOf(const StateRef& st) { return *st.row<MeleeRow>(); }

// ------------------------------------------------------------------ the written tables

// Every player-two row written out whole: the twin's numbers with the
// player-two changes (12 images a second for every hitting object, drift 0.3,
// chains on presses, EnemyState_Normal after every move) already in them.
namespace written {

using namespace expected;
using namespace expected::shorthand;

// No chain goes on from hit 3 or hit 4.
//                               name             pose clears             goes on to
constexpr Family kHit3{"ground hit 3",  13, Flag::canAttack3, std::nullopt,     false};
// Clears no flag, where hit 3 clears canAttack3. The pose code 14 has to stay different from that
// of every other family, because tableOf() finds a table by its pose alone and takes the first
// match.
constexpr Family kHit4{"dash-in hit 4", 14, Flag::none,       std::nullopt,     true};

// Hit: kind, image, in front, below, images per second, shape.
// clang-format off
constexpr Melee kHit1Rows[] = {
    // state                          hitting object, by form                                                end T   drift goes  notes down   exit
    {"EnemyState_Fighter1Attack",   both({H1, 1, 0, 0, 12, "Fighter1Form0Hitbox1"}),                       3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_Fighter2Attack",   byForm({H1, 1, 0, 0, 12, "Fighter2Form0Hitbox1"},
                                           {H1, 1, 0, 0, 12, "Fighter2Form1Hitbox1"}),                      3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_QuenlarIxaAttack", both({H1, 1, 0, 0, 12, "QuenlarIxaHitbox1"}),                          3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_DashelAttack",     both({H1, 1, 0, 0, 12, "DashelHitbox1"}),                              3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_TorvikIxaAttack",  byForm({H1, 1, 0, 0, 12, "TorvikIxaHitbox1"},
                                           {H1, 1, 0, 0, 12, "TorvikIxa2Hitbox1"}),                         3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_SelwykAttack",     both({H1, 1, 0, 0, 12, "SelwykHitbox1"}),                              3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_OrbecAttack",      both({H1, 1, 0, 0, 12, "OrbecHitbox1"}),                               3, 10, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_LucraneAttack",    both({H1, 1, 0, 0, 12, "GLucraneHitbox1"}),                            3, 10, 0.3, flag, A2, false, kEnemy},
};

// These rows go on to the third hit through A3, as the first hits go on through A2. Dashel is the
// odd one: the hitting object comes on image 2 and the move ends on 4, where the others strike on
// 1 and end on 3.
constexpr Melee kHit2Rows[] = {
    {"EnemyState_Fighter1Attack2",   both({H1, 1, 0, 0, 12, "Fighter1Form0Hitbox2"}),                      3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_Fighter2Attack2",   byForm({H1, 1, 0, 0, 12, "Fighter2Form0Hitbox2"},
                                            {H1, 1, 0, 0, 12, "Fighter2Form1Hitbox2"}),                     3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_QuenlarIxaAttack2", both({H1, 1, 0, 0, 12, "QuenlarIxaHitbox2"}),                         3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_DashelAttack2",     both({H1, 2, 0, 0, 12, "DashelHitbox2"}),                             4, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_TorvikIxaAttack2",  byForm({H1, 1, 0, 0, 12, "TorvikIxaHitbox2"},
                                            {H1, 1, 0, 0, 12, "TorvikIxa2Hitbox2"}),                        3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_SelwykAttack2",     both({H1, 1, 0, 0, 12, "SelwykHitbox2"}),                             3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_OrbecAttack2",      both({H1, 1, 0, 0, 12, "OrbecHitbox2"}),                              3, 10, 0.3, flag, A3, false, kEnemy},
    {"EnemyState_LucraneAttack2",    both({H1, 1, 0, 0, 12, "LucraneHitbox2"}),                            3, 10, 0.3, flag, A3, false, kEnemy},
};

// Nothing goes on from here, hence `never` and `no` in each row. Fighter2 changes kind with the
// form, H2 in form 0 and H3 in form 1, so a move has to look up its hitting object by form.
// TorvikIxa strikes with its second hit's shapes, moved 10 in front.
constexpr Melee kHit3Rows[] = {
    {"EnemyState_Fighter1Attack3",   both({H2, 1, 0, 0, 12, "Fighter1Form0Hitbox3"}),                      3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_Fighter2Attack3",   byForm({H2, 1, 10, 0, 12, "Fighter2Form0Hitbox3"},
                                            {H3, 1, 10, 0, 12, "Fighter2Form1Hitbox3"}),                    3, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_QuenlarIxaAttack3", both({H2, 1, 0, 0, 12, "QuenlarIxaHitbox3"}),                         3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_DashelAttack3",     both({H3, 1, 0, 0, 12, "DashelHitbox3"}),                             3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_TorvikIxaAttack3",  byForm({H3, 1, 10, 0, 12, "TorvikIxaHitbox2"},
                                            {H3, 1, 10, 0, 12, "TorvikIxa2Hitbox2"}),                       3, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_SelwykAttack3",     both({H3, 1, 0, 0, 12, "SelwykHitbox3"}),                             3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_OrbecAttack3",      both({H3, 1, 0, 0, 12, "OrbecHitbox3"}),                              3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_LucraneAttack3",    both({H2, 1, 0, 0, 12, "LucraneHitbox3"}),                            3, 10, 0.3, never, no, false, kEnemy},
};

// The extra last column says where the fighter puts itself beside player one, 40 or 35 to the side
// depending on the character. Fighter2 has one end image, 4, for both forms, though kind and
// offset differ between them.
constexpr Melee kHit4Rows[] = {
    // state                           hitting object, by form                                             end T   drift goes   notes down  exit    placement
    {"EnemyState_Fighter1Attack4",   both({H4, 1, 10, 0, 12, "Fighter1Form0Hitbox4"}),                     3, 20, 0.3, never, no, false, kEnemy, side(40)},
    {"EnemyState_Fighter2Attack4",   byForm({H2, 1, 0, 0, 12, "Fighter2Form0Hitbox4"},
                                            {H4, 1, 10, 0, 12, "Fighter2Form1Hitbox4"}),                   4, 20, 0.3, never, no, false, kEnemy, side(40)},
    {"EnemyState_QuenlarIxaAttack4", both({H4, 1, 16, 0, 12, "QuenlarIxaHitbox4"}),                        3, 20, 0.3, never, no, false, kEnemy, side(35)},
    {"EnemyState_DashelAttack4",     both({H2, 1, 0, 0, 12, "DashelHitbox4"}),                             3, 20, 0.3, never, no, false, kEnemy, side(35)},
    {"EnemyState_TorvikIxaAttack4",  byForm({H4, 1, 17, 0, 12, "TorvikIxaHitbox4"},
                                            {H2, 1, 15, 0, 12, "TorvikIxa2Hitbox4"}),                      3, 20, 0.3, never, no, false, kEnemy, side(40)},
    {"EnemyState_SelwykAttack4",     both({H4, 1, 10, 0, 12, "SelwykHitbox4"}),                            3, 20, 0.3, never, no, false, kEnemy, side(35)},
    {"EnemyState_OrbecAttack4",      both({H4, 1, 14, 5, 12, "OrbecHitbox4"}),                             3, 20, 0.3, never, no, false, kEnemy, side(35)},
    {"EnemyState_LucraneAttack4",    both({H4, 1, 8, 4, 12, "LucraneHitbox4"}),                            3, 20, 0.3, never, no, false, kEnemy, side(35)},
};

// sideThenBelow(40, 15) also sets the fighter 15 px below player one, while plain side() keeps
// player one's height. Fighter1 reuses the shape of its fourth hit, with another kind and on image
// 2 instead of 1.
constexpr Melee kHit5Rows[] = {
    {"EnemyState_Fighter1Attack5",   both({H3, 2, 10, 0, 12, "Fighter1Form0Hitbox4"}),                     3, 20, 0.3, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"EnemyState_Fighter2Attack5",   byForm({H2, 1, 10, 0, 12, "Fighter2Form0Hitbox5"},
                                            {H2, 1, 10, 0, 12, "Fighter2Form1Hitbox5"}),                   3, 20, 0.3, never, no, false, kEnemy, side(40)},
    {"EnemyState_QuenlarIxaAttack5", both({H2, 2, 10, 0, 12, "QuenlarIxaHitbox5"}),                        3, 20, 0.3, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"EnemyState_DashelAttack5",     both({H4, 2, 1, 0, 12, "DashelHitbox5"}),                             4, 20, 0.3, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"EnemyState_TorvikIxaAttack5",  byForm({H2, 1, 10, 0, 12, "TorvikIxaHitbox5"},
                                            {H3, 1, 10, 0, 12, "TorvikIxa2Hitbox5"}),                      4, 20, 0.3, never, no, false, kEnemy, side(40)},
    {"EnemyState_SelwykAttack5",     both({H3, 1, 10, 0, 12, "SelwykHitbox5"}),                            3, 20, 0.3, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"EnemyState_OrbecAttack5",      both({H4, 1, 10, 0, 12, "OrbecHitbox5"}),                             3, 20, 0.3, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"EnemyState_LucraneAttack5",    both({H4, 1, 10, 0, 12, "LucraneHitbox5"}),                           3, 20, 0.3, never, no, false, kEnemy, side(35)},
};

// All of these strike with H4, whatever the form. Lucrane has no shape numbered 9 in this table
// and uses the one from its fifth ground hit.
constexpr Melee kDownRows[] = {
    {"EnemyState_Fighter1AttackDown",   both({H4, 1, 0, 0, 12, "Fighter1Form0Hitbox9"}),                   3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_Fighter2AttackDown",   byForm({H4, 1, 10, 0, 12, "Fighter2Form0Hitbox9"},
                                               {H4, 1, 10, 0, 12, "Fighter2Form1Hitbox9"}),                3, 30, 0.3, never, no, false, kEnemy},
    {"EnemyState_QuenlarIxaAttackDown", both({H4, 1, 16, 0, 12, "QuenlarIxaHitbox9"}),                     3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_DashelAttackDown",     both({H4, 1, 6, 0, 12, "DashelHitbox9"}),                          3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_TorvikIxaAttackDown",  byForm({H4, 1, 10, 0, 12, "TorvikIxaHitbox9"},
                                               {H4, 1, 10, 0, 12, "TorvikIxa2Hitbox9"}),                   3, 30, 0.3, never, no, false, kEnemy},
    {"EnemyState_SelwykAttackDown",     both({H4, 1, 4, 0, 12, "SelwykHitbox9"}),                          3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_OrbecAttackDown",      both({H4, 1, 4, 0, 12, "OrbecHitbox9"}),                           3, 10, 0.3, never, no, false, kEnemy},
    {"EnemyState_LucraneAttackDown",    both({H4, 1, 0, 0, 12, "LucraneHitbox5"}),                         3, 10, 0.3, never, no, false, kEnemy},
};

// Both TorvikIxa forms strike with the shapes numbered 9, the same ones as in their down attack;
// the other characters use those numbered 6.
constexpr Melee kAir1Rows[] = {
    {"EnemyState_Fighter1AirAttack",   both({H1, 1, 10, 0, 12, "Fighter1Form0Hitbox6"}),                   3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_Fighter2AirAttack",   byForm({H1, 1, 1, 0, 12, "Fighter2Form0Hitbox6"},
                                              {H1, 1, 1, 0, 12, "Fighter2Form1Hitbox6"}),                  3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_QuenlarIxaAirAttack", both({H1, 1, 10, 0, 12, "QuenlarIxaHitbox6"}),                      3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_DashelAirAttack",     both({H1, 1, 1, 0, 12, "DashelHitbox6"}),                           3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_TorvikIxaAirAttack",  byForm({H1, 1, 1, 0, 12, "TorvikIxaHitbox9"},
                                              {H1, 1, 1, 0, 12, "TorvikIxa2Hitbox9"}),                     3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_SelwykAirAttack",     both({H1, 1, 1, 0, 12, "SelwykHitbox6"}),                           3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_OrbecAirAttack",      both({H1, 1, 1, 0, 12, "OrbecHitbox6"}),                            3, 20, 0.3, flag, A2, false, kEnemy},
    {"EnemyState_LucraneAirAttack",    both({H1, 1, 0, 0, 12, "GLucraneHitbox6"}),                         3, 20, 0.3, flag, A2, false, kEnemy},
};

// The one table with `down` in the notes-down column: a press with down held during this hit leads
// into the down attack instead of the third air hit.
constexpr Melee kAir2Rows[] = {
    {"EnemyState_Fighter1AirAttack2",   both({H1, 1, 0, 0, 12, "Fighter1Form0Hitbox7"}),                   3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_Fighter2AirAttack2",   byForm({H1, 1, 0, 0, 12, "Fighter2Form0Hitbox7"},
                                               {H1, 1, 0, 0, 12, "Fighter2Form1Hitbox7"}),                 3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_QuenlarIxaAirAttack2", both({H1, 1, 0, 0, 12, "QuenlarIxaHitbox7"}),                      3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_DashelAirAttack2",     both({H1, 1, 0, 0, 12, "DashelHitbox7"}),                          3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_TorvikIxaAirAttack2",  byForm({H1, 1, 0, 0, 12, "TorvikIxaHitbox7"},
                                               {H1, 1, 0, 0, 12, "TorvikIxa2Hitbox7"}),                    3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_SelwykAirAttack2",     both({H1, 1, 0, 0, 12, "SelwykHitbox7"}),                          3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_OrbecAirAttack2",      both({H1, 1, 8, 0, 12, "OrbecHitbox7"}),                           3, 20, 0.3, flag, A3, down, kEnemy},
    {"EnemyState_LucraneAirAttack2",    both({H1, 1, 0, 0, 12, "GLucraneHitbox7"}),                        3, 20, 0.3, flag, A3, down, kEnemy},
};

// Dashel and Selwyk end on image 4, the rest on 3. Lucrane's forms differ in kind, image and
// offset but share the end image: form 0 strikes on image 2, one image before the end, and form 1
// on image 1.
constexpr Melee kAir3Rows[] = {
    {"EnemyState_Fighter1AirAttack3",   both({H2, 1, 0, 0, 12, "Fighter1Form0Hitbox8"}),                   3, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_Fighter2AirAttack3",   byForm({H4, 1, 0, 0, 12, "Fighter2Form0Hitbox8"},
                                               {H4, 1, 0, 0, 12, "Fighter2Form1Hitbox8"}),                 3, 25, 0.3, never, no, false, kEnemy},
    {"EnemyState_QuenlarIxaAirAttack3", both({H2, 1, 0, 0, 12, "QuenlarIxaHitbox8"}),                      3, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_DashelAirAttack3",     both({H2, 1, 0, 0, 12, "DashelHitbox8"}),                          4, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_TorvikIxaAirAttack3",  byForm({H3, 1, 0, 0, 12, "TorvikIxaHitbox8"},
                                               {H3, 1, 0, 0, 12, "TorvikIxa2Hitbox8"}),                    3, 25, 0.3, never, no, false, kEnemy},
    {"EnemyState_SelwykAirAttack3",     both({H3, 1, 8, 0, 12, "SelwykHitbox8"}),                          4, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_OrbecAirAttack3",      both({H2, 1, 1, 0, 12, "OrbecHitbox8"}),                           3, 20, 0.3, never, no, false, kEnemy},
    {"EnemyState_LucraneAirAttack3",    byForm({H3, 2, 10, 0, 12, "LucraneHitbox8"},
                                               {H4, 1, 0, 0, 12, "LucraneHitbox5"}),                       3, 20, 0.3, never, no, false, kEnemy},
};

// One loop for both forms.
constexpr Charge kCharges[] = {
    // state                         loop form 0   loop form 1
    {"EnemyState_Fighter1Charge",   4, 2,         4, 2},
    {"EnemyState_Fighter2Charge",   4, 1,         4, 1},
    {"EnemyState_TorvikIxaCharge",  4, 3,         4, 3},
    {"EnemyState_OrbecCharge",      2, 0,         2, 0},
};

// TorvikIxa can transform too but has no row of its own, since it holds Fighter2's state; see
// kHolds.
constexpr Transform kTransforms[] = {
    // state                          completes on  ki
    {"EnemyState_Fighter1Transform", 12,           0},
    {"EnemyState_Fighter2Transform", 11,           0},
    {"EnemyState_LucraneTransform",  17,           100},
};

// What each holds besides its own tag's combo moves (EnemyState_ + tag + move).
struct Holds {
  // Passed to fight(), which looks up the player-two type for this number, so it has to be the
  // number of a player-two fighter.
  FighterNumber who;
  std::string_view tag;
  std::string_view charge, transform;
};
namespace n = fighter_numbers;
// Several characters share a charge or a transformation, which is why these are full state names
// and not built from the tag. Dashel, for example, charges with Fighter1's state. An empty
// transformation means that the slot must be unset, not that it goes unchecked.
constexpr Holds kHolds[] = {
    {n::objPlayer2Fighter1, "Fighter1",   "EnemyState_Fighter1Charge",  "EnemyState_Fighter1Transform"},
    {n::objPlayer2Fighter2, "Fighter2",   "EnemyState_Fighter2Charge",  "EnemyState_Fighter2Transform"},
    {n::objQuenlarIxa2,     "QuenlarIxa", "EnemyState_Fighter1Charge",  ""},
    {n::objDashel2,         "Dashel",     "EnemyState_Fighter1Charge",  ""},
    {n::objTorvikIxa2,      "TorvikIxa",  "EnemyState_TorvikIxaCharge", "EnemyState_Fighter2Transform"},
    {n::objSelwyk2,         "Selwyk",     "EnemyState_Fighter1Charge",  ""},
    {n::objOrbec2,          "Orbec",      "EnemyState_OrbecCharge",     ""},
    {n::objLucrane2,        "Lucrane",    "EnemyState_OrbecCharge",     "EnemyState_LucraneTransform"},
};
// clang-format on

struct Table {
  // Neither member owns anything: the family and the rows live at namespace scope and outlast the
  // tests that read them through here.
  const Family* family;
  std::span<const Melee> rows;
};
// In the order of the combo slots.
const Table kTables[] = {{&kHit1, kHit1Rows}, {&kHit2, kHit2Rows}, {&kHit3, kHit3Rows},
                         {&kHit4, kHit4Rows}, {&kHit5, kHit5Rows}, {&kDown, kDownRows},
                         {&kAir1, kAir1Rows}, {&kAir2, kAir2Rows}, {&kAir3, kAir3Rows}};

// The tests index kTables and kComboMoves with a slot's numeric value, so these nine slots need
// the values 0 to 8 in this order. A slot inserted among them would pair moves with the wrong
// rows.
constexpr Slot kComboSlots[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                                Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};
// The end of each state name, indexed by slot value. With the tag "Dashel", Slot::attack2 gives
// "EnemyState_" + "Dashel" + "Attack2".
constexpr std::string_view kComboMoves[] = {"Attack",     "Attack2",   "Attack3",    "Attack4",   "Attack5",
                                            "AttackDown", "AirAttack", "AirAttack2", "AirAttack3"};

// Goes by the pose the row really plays, not by its name. A row with a wrong pose therefore lands
// in another table, where its name isn't found, and the mistake shows up as a missing row.
const Table* tableOf(const MeleeRow& row) {
  for (const Table& t : kTables)
    if (t.family->pose == actionCode(row.move->action)) return &t;
  // Null means that the row's pose belongs to no combo family; the caller has to check before
  // using the result.
  return nullptr;
}

// True for the dash-in hits and the down attack as well as the air hits, so the three plain ground
// hits are left to start at ground height. It would also say true for slots outside the combo, but
// is asked about combo slots only.
bool hangsInAir(Slot s) { return s != Slot::attack && s != Slot::attack2 && s != Slot::attack3; }

}  // namespace written

// ------------------------------------------------------------------ the tables

// Each row as written here; its twin is the computer row of the same character and move.
TEST(PlayerTwoMoveTables, EachRowIsItsTwinsWithTheSidesChanges) {
  // The game serves its melee rows as one list while the written ones are split by slot, so they
  // are joined before the names are compared.
  std::vector<expected::Melee> all;
  for (const written::Table& t : written::kTables) all.insert(all.end(), t.rows.begin(), t.rows.end());
  // Needed besides the loop below, which walks the game's rows and so would never notice a written
  // row that the game lacks.
  expectSameStates("melee rows", player_two::meleeRows(), all);
  for (const MeleeRow& row : player_two::meleeRows()) {
    // The computer side's row that this one was derived from.
    const MeleeRow& twin = player_two::twinOf(row);
    // Swaps the prefix and compares: "IAState_DashelAttack" loses its first 8 characters and
    // becomes "EnemyState_DashelAttack". This catches a row tied to another character's twin even
    // if the numbers happen to agree.
    EXPECT_EQ("EnemyState_" + std::string(twin.state.substr(std::string_view("IAState_").size())), row.state);
    const written::Table* t = written::tableOf(row);
    // Fatal, because both branches below read the table through `t`.
    ASSERT_NE(t, nullptr) << row.state << ": pose " << actionCode(row.move->action);
    if (const expected::Melee* want = expected::find(t->rows, row.state)) {
      expected::expectRow(row, *t->family, *want, kPlayerTwoRules);
    } else {
      // Not fatal, so the remaining rows are still compared and one run reports every row that is
      // missing.
      ADD_FAILURE() << row.state << " is not written in the " << t->family->name << " table";
    }
  }
}

// The loops pass over a row that has no written match, so it is the comparison of names ahead of
// each loop that has to report one.
TEST(PlayerTwoMoveTables, ChargesLoopOnceForBothFormsAndTransformationsCostByRow) {
  expectSameStates("charges", player_two::chargeRows(), written::kCharges);
  for (const ChargeRow& row : player_two::chargeRows())
    if (const expected::Charge* want = expected::find(written::kCharges, row.state))
      expected::expectRow(row, *want, kPlayerTwoRules);
  // Ki per frame. At this rate 300 ki takes 600 frames, which the charge test further down plays
  // out.
  EXPECT_DOUBLE_EQ(kPlayerTwoRules.chargeGain, 0.5);
  EXPECT_EQ(kPlayerTwoRules.normal, states::EnemyState_Normal);
  expectSameStates("transformations", player_two::transformRows(), written::kTransforms);
  for (const TransformRow& row : player_two::transformRows())
    if (const expected::Transform* want = expected::find(written::kTransforms, row.state))
      expected::expectRow(row, *want, kPlayerTwoRules);
}

// Each slot holds the very state it is meant to, the ones shared with another character included.
TEST_F(PlayerTwoFight, EverySlotHoldsItsCharactersState) {
  // Each round starts a new match. fight() goes back through the main menu if the previous one is
  // still on, so nothing set on the last fighter carries over.
  for (const written::Holds& h : written::kHolds) {
    SCOPED_TRACE(fighterTypeName(h.who));
    fight(h.who);
    for (Slot s : written::kComboSlots)
      EXPECT_EQ(slotOf(p2(), s),
                opponentMove("EnemyState_" + std::string(h.tag) +
                             std::string(written::kComboMoves[static_cast<std::size_t>(s)])))
          << slotName(s);
    EXPECT_EQ(p2().charge, opponentMove(h.charge));
    // The empty name is not looked up; it asks for an unset slot instead.
    if (!h.transform.empty()) {
      EXPECT_EQ(p2().transform, opponentMove(h.transform));
    } else {
      EXPECT_FALSE(p2().transform.isSet());
    }
  }
}

// Each hit of each character in each form, run against its written row.
TEST_F(PlayerTwoFight, EveryMeleeRowStrikesOnItsImageAndEndsOnItsEndImage) {
  // Plays the rows that the table test compares on paper, so a row with the right numbers but a
  // move that ignores them still fails.
  for (const PlayerTwoRow& who : playerTwoRoster()) {
    SCOPED_TRACE(who.name);
    fight(who.number);
    // formMax is inclusive: 0 gives one pass and 1 gives two. The player-two roster takes it from
    // the computer twin.
    for (int form = 0; form <= twinOf(who).formMax; ++form) {
      for (Slot s : written::kComboSlots) {
        const StateRef st = slotOf(p2(), s);
        const written::Table& t = written::kTables[static_cast<std::size_t>(s)];
        // Searched within this slot's own table, so a state sitting in the wrong slot counts as
        // not found even if it is written elsewhere.
        const expected::Melee* want = expected::find(t.rows, st.name());
        // Fatal, since `want` is dereferenced when the move is run.
        ASSERT_NE(want, nullptr) << slotName(s) << " holds " << st << ", written nowhere";
        // start() and not enter(): the state is set but no frame of it has run, so runMelee() gets
        // the move from its very first frame. The smaller y is higher up; without a value the
        // fighter stands on the ground.
        start(st, 1100, written::hangsInAir(s) ? std::optional(groundY - 200) : std::nullopt, form);
        expected::runMelee(runner, p2(), hero(), *t.family, *want, form);
      }
    }
  }
}

TEST_F(PlayerTwoFight, EveryChargeLoopsAndGainsInTheFightView) {
  for (const PlayerTwoRow& who : playerTwoRoster()) {
    SCOPED_TRACE(who.name);
    fight(who.number);
    // Found by the name of the state held, not by the character, since characters share charges.
    // Selwyk's search finds Fighter1's row.
    const expected::Charge* want = expected::find(written::kCharges, p2().charge.name());
    ASSERT_NE(want, nullptr) << p2().charge;
    for (int form = 0; form <= twinOf(who).formMax; ++form) {
      SCOPED_TRACE(::testing::Message() << want->state << " form " << form);
      // Started 200 px above the ground, in the form whose loop numbers are picked on the next
      // line.
      start(p2().charge, 1100, groundY - 200, form);
      expected::runCharge(runner, p2(), form == 0 ? want->from0 : want->from1, form == 0 ? want->to0 : want->to1,
                          0.5);
    }
  }
}

TEST_F(PlayerTwoFight, EveryTransformationCompletesOnItsImage) {
  for (const PlayerTwoRow& who : playerTwoRoster()) {
    // A fighter with a single form leaves its transform slot unset, so there is no state to start.
    if (twinOf(who).formMax == 0) continue;
    SCOPED_TRACE(who.name);
    fight(who.number);
    const expected::Transform* want = expected::find(written::kTransforms, p2().transform.name());
    ASSERT_NE(want, nullptr) << p2().transform;
    // Left at the default form 0, because a transformation goes from form 0 to form 1.
    start(p2().transform);
    expected::runTransform(runner, p2(), want->completeAt, want->cost, "EnemyState_Normal");
  }
}

// The states have to be equal, not just present: a name registered for another row's state would
// send a plan that names it to the wrong move.
TEST_F(PlayerTwoFight, EveryStateIsRegisteredUnderItsName) {
  setupPlayerTwo(engine());
  for (const MeleeRow& row : player_two::meleeRows())
    EXPECT_EQ(opponentMove(row.state), moves::stateOf(row)) << row.state;
  for (const ChargeRow& row : player_two::chargeRows())
    EXPECT_EQ(opponentMove(row.state), moves::stateOf(row)) << row.state;
}

// A pose with no image at a move's end image would hold the move for ever.
TEST_F(PlayerTwoFight, EveryMovePoseHasMoreImagesThanItsMoveWaitsFor) {
  // The same two setups, in the same order, that fight() makes before it enters a match. No match
  // is needed here, as poses and rows can be read without one.
  setupOpponents(engine());
  setupPlayerTwo(engine());
  constexpr Slot kMelee[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                             Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};
  for (const PlayerTwoRow& who : playerTwoRoster()) {
    const auto& plan = plannedSlots(who);
    for (int form = 0; form <= twinOf(who).formMax; ++form) {
      // Looked up again for each form, because the same move can have a different sprite, and so a
      // different image count, in each.
      const PoseSpecTable poses = *poseSpecs(who, form);
      // Follows a pose from its action code to the sprite name in the table, and from there to the
      // number of images in the loaded sprite.
      auto images = [&](Action a) {
        const std::string& sprite = poses[static_cast<std::size_t>(actionCode(a))].sprite;
        return engine().sprites().get(engine().sprites().require(sprite)).imageCount;
      };
      for (Slot s : kMelee) {
        const StateRef st = opponentMove(plan[static_cast<std::size_t>(s)]);
        const MeleeRow& row = meleeOf(st);
        // Strictly greater because images count from 0. A move ending on image 3 needs images 0 to
        // 3, so at least four; Dashel's second hit ends on 4 and needs five.
        EXPECT_GT(images(row.move->action), row.endImage) << who.name << " form " << form << " " << st;
      }
      // The pointer is dereferenced directly, which relies on each character's plan naming a
      // charge.
      const ChargeRow& charge = *opponentMove(plan[static_cast<std::size_t>(Slot::charge)]).row<ChargeRow>();
      // The loop jumps back once the pose reaches `from`. With a loop from 4 to 2 there must be an
      // image 4, so at least five images.
      EXPECT_GT(images(Action::Charge), moves::loopFor(charge, form).from) << who.name << " charge";
      // The transformation plays in form 0's poses, so form 1 has nothing to check, and a fighter
      // with one form has no transformation.
      if (form == 0 && twinOf(who).formMax == 1) {
        const TransformRow& t = *opponentMove(plan[static_cast<std::size_t>(Slot::transform)]).row<TransformRow>();
        EXPECT_GT(images(Action::Transform), t.completeAt) << who.name << " transformation";
      }
    }
  }
}

// ------------------------------------------------------------------ ground chain

TEST_F(PlayerTwoFight, GroundHitsGoOnOnlyOnAnAttackPressEvenOnTheEndFrame) {
  fight(n::objPlayer2Fighter1);
  // Hit 1 without a press ends, however close player one stands.
  enter(p2().attack);
  // Player one is put right on top of the fighter, so that closeness alone would show if it could
  // continue the chain.
  hero().x = p2().x;
  // Stops before the end frame, so the next step is the one that decides between hit 2 and the
  // normal state.
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);

  // A press on the end frame still counts; hit 2 clears the flag on its first frame.
  enter(p2().attack);
  ASSERT_TRUE(runToImage(3));
  // pressAttack() runs one frame with the key down, and that frame is the end frame itself, the
  // last on which a press can count.
  pressAttack();
  ASSERT_EQ(p2().state, p2().attack2);
  // The change of state happened at the end of the last step, so hit 2 has not run yet. Its first
  // frame has to pass before the flag can be seen cleared.
  runner.step();
  EXPECT_FALSE(p2().canAttack2);
  ASSERT_TRUE(runToImage(3));
  pressAttack();
  ASSERT_EQ(p2().state, p2().attack3);
  runner.step();
  EXPECT_FALSE(p2().canAttack3);
  // Hit 3 ends the chain, press or not.
  ASSERT_TRUE(runToImage(3));
  // The same press on the same end frame that continued hits 1 and 2, so the different outcome
  // comes from hit 3 itself.
  pressAttack();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

TEST_F(PlayerTwoFight, AFlagLeftFromAnEarlierMoveChainsWithoutAPress) {
  fight(n::objOrbec2);
  // start() clears the chain flags, so the flag is set after it, and before the first frame, to be
  // there when the move is entered.
  start(p2().attack);
  p2().canAttack2 = true;  // still inside the combo window
  runner.step();
  ASSERT_TRUE(runToImage(3));
  // The end frame with no key down: the flag alone carries the chain, which also shows that hit 1
  // doesn't clear it on entry.
  runner.step();
  EXPECT_EQ(p2().state, p2().attack2);
}

TEST_F(PlayerTwoFight, DashelsSecondHitStrikesOnImageTwoAndEndsOnFour) {
  fight(n::objDashel2);
  enter(p2().attack2);
  auto box = [&] { return engine().first(hitKindType(HitKind::objHitbox1)); };
  // The frames run so far all saw an image below 1.99, so the hitting object must not exist yet.
  ASSERT_TRUE(runToImage(1.99));
  EXPECT_EQ(box(), nullptr);
  runner.step();  // the state sees image 2 or beyond
  ASSERT_NE(box(), nullptr);
  // 12 images a second at 30 frames a second is 0.4 of an image per frame.
  EXPECT_DOUBLE_EQ(box()->imageSpeed, 12.0 / 30);
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, p2().attack2) << "image 3 is not its end";
  ASSERT_TRUE(runToImage(4));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

TEST_F(PlayerTwoFight, EachFormsKindCountsOnlyItselfInFighter2sThirdHit) {
  fight(n::objPlayer2Fighter2);
  // Form 1 strikes with objPlayer2Hitbox3, form 0 with objPlayer2Hitbox2.
  enter(p2().attack3, 1100, std::nullopt, 1);
  // Leaves a hitbox of the other form's kind in play before the striking image is reached. A move
  // that counted either kind as its own would take this one for its hit and make none.
  createHitbox(engine(), HitKind::objPlayer2Hitbox2, 0, 0, engine().sprites().require("Fighter2Form1Hitbox3"), 0, 1);
  ASSERT_TRUE(runToImage(1));
  runner.step();
  EXPECT_NE(engine().first(hitKindType(HitKind::objPlayer2Hitbox3)), nullptr);
}

// ------------------------------------------------------------------ air chain

TEST_F(PlayerTwoFight, AirHitTwoLeadsIntoTheDownAttackInEveryCharacter) {
  for (const PlayerTwoRow& row : playerTwoRoster()) {
    SCOPED_TRACE(row.name);
    fight(row.number);
    enter(p2().airattack2, 1100, groundY - 200);
    // Pressed on the move's second frame, far from its end image: the down attack starts at once,
    // where a press without down waits for the end of the hit.
    pressAttack(/*down=*/true);
    ASSERT_EQ(p2().state, p2().attackdown);
    runner.step();
    EXPECT_FALSE(p2().canAttack3);
    // Taken after the down attack's entry frame, so the comparison covers the rest of the move.
    const double y = p2().y;
    while (p2().state == p2().attackdown) runner.step();
    EXPECT_DOUBLE_EQ(p2().y, y) << "the down attack keeps its height";
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
  }
}

TEST_F(PlayerTwoFight, AirHitsGoOnOnPressesOnly) {
  fight(n::objPlayer2Fighter2);
  enter(p2().airattack, 1100, groundY - 200);
  hero().x = p2().x;
  // The height is matched too, because the fighter hangs 200 px up and player one would otherwise
  // still be out of reach.
  hero().y = p2().y;
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal) << "no press: no air hit 2, however close";

  enter(p2().airattack, 1100, groundY - 200);
  ASSERT_TRUE(runToImage(3));
  pressAttack();
  ASSERT_EQ(p2().state, p2().airattack2);
  // This press comes on the first frame of air hit 2. No key is down on the end frame below, so
  // the flag has to last through the whole hit.
  pressAttack();
  ASSERT_TRUE(runToImage(3));
  runner.step();
  EXPECT_EQ(p2().state, p2().airattack3);
}

TEST_F(PlayerTwoFight, SelwyksThirdAirHitEndsOnImageFour) {
  fight(n::objSelwyk2);
  enter(p2().airattack3, 1100, groundY - 200);
  ASSERT_TRUE(runToImage(3));
  // Image 3 ends most third air hits but not this one, so the frame that sees it must leave the
  // state alone.
  runner.step();
  EXPECT_EQ(p2().state, p2().airattack3);
  ASSERT_TRUE(runToImage(4));
  runner.step();
  EXPECT_EQ(p2().state, states::EnemyState_Normal);
}

// ------------------------------------------------------------------ dash-in hits

TEST_F(PlayerTwoFight, DashInHitsEndInTheNormalStateAndDriftSlowly) {
  struct Case {
    FighterNumber who;
    Slot slot;
    double below;  // px below player one, times the mirror scale
  };
  // The offsets follow the written rows: 15 for those with sideThenBelow(40, 15), 0 for those with
  // side().
  const Case cases[] = {{n::objQuenlarIxa2, Slot::attack5, 15},
                        {n::objPlayer2Fighter1, Slot::attack5, 15},
                        {n::objLucrane2, Slot::attack5, 0},
                        {n::objPlayer2Fighter1, Slot::attack4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << fighterTypeName(c.who) << " " << slotName(c.slot));
    fight(c.who);
    start(slotOf(p2(), c.slot));
    // start() puts both fighters at the same height. Moving player one up 100 px before the entry
    // frame tells a fighter that takes player one's height from one that merely stays where it
    // was.
    hero().y = groundY - 100;
    runner.step();
    // With a scale of 1 and an offset of 15 the fighter ends up at groundY - 100 + 15, which is
    // groundY - 85.
    EXPECT_DOUBLE_EQ(p2().y, hero().y + c.below * p2().xscale);
    // The size only, since the sign depends on which way the fighter drifts.
    EXPECT_DOUBLE_EQ(std::abs(p2().xspeed), 0.3);
    const double end = meleeOf(slotOf(p2(), c.slot)).endImage;
    ASSERT_TRUE(runToImage(end));
    runner.step();
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
  }
}

// ------------------------------------------------------------------ charge

struct ReleaseCase {
  // Also becomes the test's name once everything but letters and digits is dropped, so it has to
  // stay unique after that.
  const char* what;
  // Slots connected before the charge starts, in this order.
  std::vector<int> pads;
  // Empty when the release is on a pad; `padSlot` is read only then, and the keyboard cases leave
  // it at -1.
  std::optional<eng::Key> key;  // released key, or
  int padSlot;                  // the pad whose right shoulder is released
  // True if the released control belongs to the second player under these pads; a release anywhere
  // else must leave the charge running.
  bool ends;
};

// Found by GoogleTest through the argument's type, so a failure shows the case's words instead of
// its raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.what; }

// PlayerTwoFight already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class PlayerTwoCharge : public PlayerTwoFight, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PlayerTwoCharge, EndsOnTheReleaseOnTheSecondPlayersDevice) {
  const ReleaseCase& c = GetParam();
  fight(n::objPlayer2Fighter1);
  for (int slot : c.pads) runner.padConnect(slot);
  // One frame for the new pads to be noticed before the charge is entered.
  runner.step();
  enter(p2().charge);
  auto hold = [&](bool down) {
    if (c.key)
      down ? runner.keyDown(*c.key) : runner.keyUp(*c.key);
    else
      runner.padButton(c.padSlot, eng::PadButton::RightShoulder, down);
  };
  hold(true);
  // Five frames held show that the charge goes on while the control is down, so what happens next
  // can be put down to the release.
  runner.run(5);
  ASSERT_EQ(p2().state, p2().charge);
  hold(false);
  runner.step();
  EXPECT_EQ(p2().state == p2().charge, !c.ends);
}

// Which control counts depends on the pads connected. With none it is L; with pad 0 or pad 4 alone
// it is Y. Pad 4 or pad 1 next to pad 0, and pad 5 alone, use their own right shoulder. Cases with
// the same pads but another control show that the first player's release is ignored.
INSTANTIATE_TEST_SUITE_P(
    DeviceOrder, PlayerTwoCharge,
    ::testing::Values(ReleaseCase{"no pad, L", {}, eng::Key::L, -1, true},
                      ReleaseCase{"no pad, Y", {}, eng::Key::Y, -1, false},
                      ReleaseCase{"pad 0, Y", {0}, eng::Key::Y, -1, true},
                      ReleaseCase{"pad 0, L", {0}, eng::Key::L, -1, false},
                      ReleaseCase{"pads 0 and 4, pad 4", {0, 4}, std::nullopt, 4, true},
                      ReleaseCase{"pads 0 and 4, Y", {0, 4}, eng::Key::Y, -1, false},
                      ReleaseCase{"pads 0 and 4, pad 0", {0, 4}, std::nullopt, 0, false},
                      ReleaseCase{"pad 1", {0, 1}, std::nullopt, 1, true},
                      ReleaseCase{"pad 5", {5}, std::nullopt, 5, true},
                      ReleaseCase{"pad 4 alone, Y", {4}, eng::Key::Y, -1, true}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) {
      // GoogleTest doesn't take spaces or commas in a test name: "pad 0, Y" becomes "pad0Y". The
      // cast is there because isalnum() is undefined for negative values.
      std::string name;
      for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

TEST_F(PlayerTwoFight, AChargeFillsKiAtHalfTheRateAndIgnoresReleasesInACloseUp) {
  fight(n::objPlayer2Fighter1);
  // start() runs no frame, so the ki set on the next line is counted from the very first one: 599
  // frames at 0.5 give 299.5.
  start(p2().charge);
  p2().ki = 0;
  runner.run(599);
  EXPECT_DOUBLE_EQ(p2().ki, 299.5);
  runner.step();
  EXPECT_DOUBLE_EQ(p2().ki, 300);
  // One frame past full: the ki stays at 300 instead of going on to 300.5.
  runner.step();
  EXPECT_DOUBLE_EQ(p2().ki, 300);

  // A release in another camera mode is lost.
  runner.keyDown(eng::Key::L);
  runner.step();
  // Switched while L is still down, so the frame that sees the release runs in the close-up.
  setCameraMode(engine(), CameraMode::FollowOpponent);
  runner.keyUp(eng::Key::L);
  runner.step();
  EXPECT_EQ(p2().state, p2().charge);
  // Back in the fight view with L already up: the earlier release must not be remembered and end
  // the charge late.
  setCameraMode(engine(), CameraMode::Fight);
  runner.step();
  EXPECT_EQ(p2().state, p2().charge);
}

TEST_F(PlayerTwoFight, Fighter2sChargeLoopsFourToOneInBothForms) {
  fight(n::objPlayer2Fighter2);
  for (int form : {0, 1}) {
    enter(p2().charge, 1100, std::nullopt, form);
    double highest = 0;
    bool looped = false;
    for (int k = 0; k < 60; ++k) {
      const double before = p2().image();
      runner.step();
      highest = std::max(highest, p2().image());
      // The image falls only when the loop jumps back, so a single drop is proof of a loop.
      looped = looped || p2().image() < before;
    }
    EXPECT_TRUE(looped);
    // The image may pass 4 by at most one frame's advance before it jumps back. At 14 images a
    // second that is 14/30, so the limit is about 4.47; the tiny extra absorbs rounding.
    EXPECT_LT(highest, 4 + 14.0 / 30 + 1e-6) << "form " << form;
  }
}

// ------------------------------------------------------------------ transformation

TEST_F(PlayerTwoFight, OnlyLucranesTransformationTakesKi) {
  // TorvikIxa costs nothing because it uses Fighter2's transformation.
  const std::pair<FighterNumber, double> cases[] = {
      {n::objPlayer2Fighter1, 0}, {n::objPlayer2Fighter2, 0}, {n::objTorvikIxa2, 0}, {n::objLucrane2, 100}};
  for (auto [who, cost] : cases) {
    SCOPED_TRACE(fighterTypeName(who));
    fight(who);
    start(p2().transform);
    // Enough to pay Lucrane's 100 and still leave 50, so the cost can be read exactly and not as
    // an empty bar.
    p2().ki = 150;
    bool closeUp = false, sound = false;
    // The close-up and the sound come and go during the move, so they are gathered on each frame.
    // The limit of 200 turns a move that never ends into a failed state check below instead of an
    // endless loop.
    for (int k = 0; k < 200 && p2().state == p2().transform; ++k) {
      runner.step();
      closeUp = closeUp || cameraMode(engine()) == CameraMode::FollowOpponent;
      sound = sound || started("Player2soundChargeBlueFenn");
    }
    EXPECT_EQ(p2().state, states::EnemyState_Normal);
    EXPECT_EQ(p2().form, 1);
    EXPECT_DOUBLE_EQ(p2().ki, 150 - cost);
    EXPECT_TRUE(closeUp);
    EXPECT_TRUE(sound);
    // The move must give the camera back, or the fight would stay in the close-up, where charge
    // releases are ignored.
    EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  }
}

}  // namespace
}  // namespace duel::testing
