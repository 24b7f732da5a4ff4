// Every melee move of player one, run through a fight and held against its
// values as the move tables give them, written out here apart from the game's
// own tables: ground hits 1 to 5, the down attack and air hits 1 to 3.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fighter/generic_states.h"
#include "player_one/moves_tables.h"
#include "player_one/slots.h"
#include "tests/player_one/expected_rows.h"
#include "tests/player_one/moves_fixture.h"

namespace duel::testing {
namespace {

using namespace fighter_numbers;
using enum HitKind;
using player_one::Slot;

// Steps of the game loop in a second. It turns the per-second rates of the tables into what a
// sprite advances in one frame, the unit `imageSpeed` is compared in.
constexpr double kFramesPerSecond = 30;
// 30 frames a second over 10 images a second gives 3 frames for an image. This covers the
// fighter's own pose only; the hitbox runs at the rate in its row, which can differ, such as 12
// per second.
constexpr int kFramesPerImage = 3;  // every melee pose plays at 10 images per second

// The speed at which the hitbox plays its images. The number and its origin are kept apart because
// two rows can show the same number and still get it in different ways.
struct Rate {
  // Images advanced per frame: 10 per second is stored as 0.333, 12 per second as 0.4.
  double perFrame;
  // The played hitbox can't show this flag, since its `imageSpeed` is a plain number. `strike`
  // therefore compares it with the game's own row at the very end.
  bool own = false;  // the fighter's own rate
};
// Takes the rate as images per second and divides by 30, so `perSecond(12)` and `perFrame(0.4)`
// expect the same speed of the hitbox.
constexpr Rate perSecond(double n) { return {n / kFramesPerSecond}; }
// Takes the value as it is, for rows whose rate is given per frame; no division by the frame rate
// happens here.
constexpr Rate perFrame(double k) { return {k}; }
// Carries 10 / 30 as well as the flag, so that the comparison with `imageSpeed` works for these
// rows without a branch of its own.
constexpr Rate own{10 / kFramesPerSecond, true};

// Where a dash-in puts the fighter: `across` px from the opponent on the side
// it came from, `above` px above the opponent (none: its own height); on top:
// at the opponent's x.
struct Place {
  // A default `Place` leaves this false, and then the fighter must keep its x and start no
  // teleport sound. When true, `strike` also lifts the opponent and expects exactly one such
  // sound.
  bool dashIn = false;
  // Needs no branch in the position check of `strike`: `onTop` sets `across` to 0, so the expected
  // x comes out as the opponent's x.
  bool onTop = false;
  // A distance without direction. `strike` multiplies it by the fighter's xscale: with the
  // opponent at 1100 and xscale -1, 40 means x = 1100 - 40 = 1060, the side the fighter came from.
  double across = 0;
  // Empty and 0 are different expectations. With the opponent 60 px over the floor, 0 puts the
  // fighter up there beside it, while an empty value leaves the fighter on the floor line.
  std::optional<double> above;
};
// For `beside(40, 10)` and an opponent at floor - 60, the expected height is floor - 70, because y
// grows downwards.
Place beside(double k, double above) { return {true, false, k, above}; }
// `std::nullopt` rather than 0 for the height: a 0 would demand that the fighter rises to the
// opponent.
Place besideAtOwnHeight(double k) { return {true, false, k, std::nullopt}; }
// `h` is the height over the opponent, so `onTop(40)` expects the opponent's x and a y that is 40
// smaller than its y.
Place onTop(double h) { return {true, true, 0, h}; }

using Holders = std::vector<FighterNumber>;

// What one move must do, in the terms `strike` can observe. The helper functions below fill it by
// position, and several neighbours share a type, so swapping two fields such as `forward` and
// `down` would still compile and silently mix up the numbers. The `PerForm` fields take one value
// for all forms or a braced pair, form 0 first, and are read with `in(form)`. The views point at
// string literals, which live as long as the program.
struct Want {
  std::string_view state;
  // The characters whose slot holds this move. Within a family the lists of all rows together must
  // name each of the sixteen exactly once, so a character that gets a row of its own has to leave
  // the shared one.
  Holders heldBy;
  PerForm<HitKind> kind;
  // The image of the fighter's pose on which the hitbox appears. `strike` casts it to int before
  // it multiplies by 3, so it has to be a whole number: 1 means frame 3, 2 means frame 6.
  PerForm<double> image;
  // Counted in the direction the fighter looks, not along x. At xscale -1 a value of 16 puts the
  // hitbox 16 px to the right of the fighter.
  PerForm<double> forward;
  // Added to y without regard to the direction, so a positive value is lower on the screen: 7 puts
  // the hitbox 7 px below the fighter's y, -5 puts it 5 px above.
  PerForm<double> down;
  PerForm<Rate> rate;
  PerForm<std::string_view> shape;
  // The image on which the move gives control back to the normal state; 3 stands for frame 9 and 4
  // for frame 12. It is one value for all forms, even where the hit image differs between them.
  double end;
  // The value the combo window timer must hold right after the first frame of the move.
  int window;
  // The horizontal speed after the first frame, compared as it stands and not multiplied by the
  // fighter's xscale.
  double drift;
  Place place{};
  // Matters for dash-ins alone. A move without a placement is expected to turn to the opponent in
  // any case; a dash-in does so only where this is true and otherwise keeps the facing it started
  // with.
  bool facesAfterPlacement = false;
};

// One slot of the fighter with the moves the characters can have in it, and what these moves have
// in common. It is also the parameter of the `MeleeRows` tests, so one family makes one test case.
struct Family {
  std::string_view name;
  Slot slot;
  int code;
  // The one flag the first frame of the move must set to false; the other two must stay true. With
  // nullptr all three must stay true, since no member pointer compares equal to it.
  bool Fighter::*clears;  // nullptr: none
  // Decides where `strike` starts the fighter: at y 500 when true, on the floor otherwise.
  bool inAir;
  bool endsCombo;  // combo back to 0 at the end
  std::vector<Want> rows;
  // A pointer to the member of the side's tables that holds this family, so that the table test
  // can fetch the game's rows with `moveTables().*table`.
  moves::MeleeTable table;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Family`. Without it a failing test would print the parameter as a dump of raw bytes.
void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// The two speeds other than 0 that a move can give the fighter on its first frame. The slower one
// occurs in the down attacks alone.
constexpr double kDrift = 0.6;
constexpr double kSlow = 0.3;
// objRamselTez1 is absent because it has its own row in the five families that use this list:
// ground hits 2, 4 and 5, the down attack and air hit 1. Hits 1 and 3 spell out a list of four
// with it, and air hits 2 and 3 one of two, as objPyndor1 has its own moves there. Adding a
// character here means removing its own rows in those five families, or the table test finds it
// twice.
const Holders kFighter1sHits = {objPlayer1Fighter1, objRamselOrn41, objPyndor1};

// Hits 1 and 2: objHitbox, no vertical offset, 10 per second, window 10, drift.
Want chained(std::string_view state, Holders who, double image, double end, double forward,
             PerForm<std::string_view> shape) {
  // `place` and the last flag are left at their defaults, which means no dash-in. `strike` then
  // wants x unchanged after the first frame and the fighter turned to the opponent.
  return {state, std::move(who), objHitbox, image, forward, 0, perSecond(10), shape, end, 10, kDrift};
}
// Hit 3: image 1, end image 3, no vertical offset, drift.
Want hit3(std::string_view state, Holders who, PerForm<HitKind> kind, double forward, PerForm<Rate> rate,
          PerForm<std::string_view> shape, int window) {
  // Kind, rate and shape can differ between forms here. PlayerState_Fighter2Attack3 expects
  // objHitbox2 at 12 per second in form 0 and objHitbox4 at 10 per second in form 1, while its hit
  // and end frames stay the same.
  return {state, std::move(who), kind, 1, forward, 0, rate, shape, 3, window, kDrift};
}
// Hit 4: image 1, 10 per second; the rows that face anew after the placement drift.
Want hit4(std::string_view state, Holders who, Place place, bool faces, PerForm<HitKind> kind,
          PerForm<double> forward, double down, PerForm<std::string_view> shape, double end, int window) {
  // `faces` feeds two expectations at once: the drift and the facing after the placement. A row
  // with `no` must therefore stand still at speed 0 and keep its old facing; a row with `yes` must
  // turn to the opponent and move at 0.6.
  return {state, std::move(who), kind, 1, forward, down, perSecond(10), shape, end, window, faces ? kDrift : 0,
          place, faces};
}
// Hit 5: window 20.
Want hit5(std::string_view state, Holders who, Place place, bool faces, PerForm<HitKind> kind, double image,
          double forward, double down, Rate rate, PerForm<std::string_view> shape, double end) {
  // Couples drift and facing as in hit 4, but leaves the hit image and the rate to the row.
  // PlayerState_DashelAttack5 with hit 2 and end 4 makes its hitbox on frame 6 and ends on frame
  // 12.
  return {state, std::move(who), kind, image, forward, down, rate, shape, end, 20, faces ? kDrift : 0, place, faces};
}
// Down attack: objHitbox3 on image 1, end image 3, window 30.
Want down(std::string_view state, Holders who, double dx, double dy, Rate rate, PerForm<std::string_view> shape,
          double drift) {
  // The drift is a parameter because it is 0.6 in some rows and 0.3 in others. No placement is
  // given, so the fighter has to strike from the spot where it hangs in the air.
  return {state, std::move(who), objHitbox3, 1, dx, dy, rate, shape, 3, 30, drift};
}
// Air hits 1 and 2: objHitbox on image 1, no vertical offset, window 20, drift.
Want air12(std::string_view state, Holders who, double dx, Rate rate, PerForm<std::string_view> shape, double end) {
  // Serves two families whose moves differ in the slot, the action code and the flag they clear;
  // those three come from the `Family`, not from the row.
  return {state, std::move(who), objHitbox, 1, dx, 0, rate, shape, end, 20, kDrift};
}
// Air hit 3: no vertical offset, window 25, drift.
Want air3(std::string_view state, Holders who, PerForm<HitKind> kind, PerForm<double> image, PerForm<double> dx,
          Rate rate, PerForm<std::string_view> shape, double end) {
  // Hit image and forward offset can differ by form while the end image is shared.
  // PlayerState_LucraneAirAttack3 makes its hitbox on frame 6, 10 px ahead, in form 0, and on
  // frame 3 with no offset in form 1; both forms end on frame 9.
  return {state, std::move(who), kind, image, dx, 0, rate, shape, end, 25, kDrift};
}

// Short names for the facing column of hits 4 and 5, so that its entries line up in the tables.
const bool yes = true;
const bool no = false;

// clang-format off
const std::vector<Family>& families() {
  // Built on the first call and kept until the program ends, so both tests work from the same
  // list. To read a row: PlayerState_GullanAttack has hit 2 and end 4, so its hitbox must appear
  // on frame 6 and the move must end on frame 12. A new character needs a place in every family,
  // either in the list of an existing row or in a row of its own, because the table test counts
  // the holders.
  static const std::vector<Family> all = {
      {"GroundHit1", Slot::attack, 11, &Fighter::canAttack, false, false, {
          //      state                            held by                                                           hit end fwd shape
          chained("PlayerState_Fighter1Attack",   {objPlayer1Fighter1, objRamselOrn41, objRamselTez1, objPyndor1}, 1,  3,  0, "Fighter1Form0Hitbox1"),
          chained("PlayerState_Fighter2Attack",   {objPlayer1Fighter2},                                             1,  3,  0, {"Fighter2Form0Hitbox1", "Fighter2Form1Hitbox1"}),
          chained("PlayerState_QuenlarIxaAttack", {objQuenlarIxa1},                                                 1,  3,  0, "QuenlarIxaHitbox1"),
          chained("PlayerState_DashelAttack",     {objDashel1},                                                     1,  3,  0, "DashelHitbox1"),
          chained("PlayerState_TorvikIxaAttack",  {objTorvikIxa1},                                                  1,  3,  0, {"TorvikIxaHitbox1", "TorvikIxa2Hitbox1"}),
          chained("PlayerState_SelwykAttack",     {objSelwyk1},                                                     1,  3,  0, "SelwykHitbox1"),
          chained("PlayerState_OrbecAttack",      {objOrbec1},                                                      1,  3,  0, "OrbecHitbox1"),
          chained("PlayerState_LucraneAttack",    {objLucrane1},                                                    1,  3, 10, "GLucraneHitbox1"),
          chained("PlayerState_KarthulAttack",    {objKarthul1},                                                    1,  3,  0, "KarthulHitbox1"),
          chained("PlayerState_ImvaraAttack",     {objImvara1},                                                     1,  3,  0, "ImvaraHitbox1"),
          chained("PlayerState_NerithAttack",     {objNerith1},                                                     1,  3,  0, "NerithHitbox1"),
          chained("PlayerState_GullanAttack",     {objGullan1},                                                     2,  4,  0, "GullanHitbox1"),
          chained("PlayerState_WendrelAttack",    {objWendrel1},                                                    1,  3,  0, "WendrelHitbox1"),
      }, &moves::SideTables::hit1},
      {"GroundHit2", Slot::attack2, 12, &Fighter::canAttack2, false, false, {
          chained("PlayerState_Fighter1Attack2",   kFighter1sHits,       1, 3,  0, "Fighter1Form0Hitbox2"),
          chained("PlayerState_Fighter2Attack2",   {objPlayer1Fighter2}, 1, 3,  0, {"Fighter2Form0Hitbox2", "Fighter2Form1Hitbox2"}),
          chained("PlayerState_QuenlarIxaAttack2", {objQuenlarIxa1},     1, 3,  0, "QuenlarIxaHitbox2"),
          chained("PlayerState_DashelAttack2",     {objDashel1},         2, 4,  0, "DashelHitbox2"),
          chained("PlayerState_TorvikIxaAttack2",  {objTorvikIxa1},      1, 3,  0, {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"}),
          chained("PlayerState_SelwykAttack2",     {objSelwyk1},         1, 3,  0, "SelwykHitbox2"),
          chained("PlayerState_OrbecAttack2",      {objOrbec1},          1, 3,  0, "OrbecHitbox2"),
          chained("PlayerState_LucraneAttack2",    {objLucrane1},        1, 3, 10, "LucraneHitbox2"),
          chained("PlayerState_KarthulAttack2",    {objKarthul1},        1, 3,  0, "KarthulHitbox2"),
          chained("PlayerState_ImvaraAttack2",     {objImvara1},         1, 3, 10, "ImvaraHitbox2"),
          chained("PlayerState_RamselTezAttack2",  {objRamselTez1},      1, 3,  1, "Fighter1Form0Hitbox2"),
          chained("PlayerState_NerithAttack2",     {objNerith1},         1, 3,  0, "NerithHitbox2"),
          chained("PlayerState_GullanAttack2",     {objGullan1},         1, 3,  0, "GullanHitbox2"),
          chained("PlayerState_WendrelAttack2",    {objWendrel1},        1, 3,  0, "WendrelHitbox2"),
      }, &moves::SideTables::hit2},
      {"GroundHit3", Slot::attack3, 13, &Fighter::canAttack3, false, false, {
          //   state                            held by                                                           kind                      fwd rate                                shape                                            window
          hit3("PlayerState_Fighter1Attack3",   {objPlayer1Fighter1, objRamselOrn41, objRamselTez1, objPyndor1}, objHitbox2,                0, perSecond(10),                       "Fighter1Form0Hitbox3",                           10),
          hit3("PlayerState_Fighter2Attack3",   {objPlayer1Fighter2},                                             {objHitbox2, objHitbox4}, 10, {perSecond(12), perSecond(10)},      {"Fighter2Form0Hitbox3", "Fighter2Form1Hitbox3"}, 20),
          hit3("PlayerState_QuenlarIxaAttack3", {objQuenlarIxa1},                                                 objHitbox2,                0, perSecond(10),                       "QuenlarIxaHitbox3",                              20),
          hit3("PlayerState_DashelAttack3",     {objDashel1},                                                     objHitbox4,               10, perSecond(10),                       "DashelHitbox3",                                  20),
          hit3("PlayerState_TorvikIxaAttack3",  {objTorvikIxa1},                                                  objHitbox4,               10, perSecond(10),                       {"TorvikIxaHitbox2", "TorvikIxa2Hitbox2"},        20),
          hit3("PlayerState_SelwykAttack3",     {objSelwyk1},                                                     objHitbox4,                0, perSecond(10),                       "SelwykHitbox3",                                  20),
          hit3("PlayerState_OrbecAttack3",      {objOrbec1},                                                      objHitbox4,                0, perSecond(10),                       "OrbecHitbox3",                                   20),
          hit3("PlayerState_LucraneAttack3",    {objLucrane1},                                                    objHitbox2,                0, perSecond(10),                       "LucraneHitbox3",                                 20),
          hit3("PlayerState_KarthulAttack3",    {objKarthul1},                                                    objHitbox2,                0, perSecond(10),                       "KarthulHitbox3",                                 10),
          hit3("PlayerState_ImvaraAttack3",     {objImvara1},                                                     objHitbox2,                0, perSecond(10),                       "ImvaraHitbox3",                                  10),
          hit3("PlayerState_NerithAttack3",     {objNerith1},                                                     objHitbox2,                0, perSecond(10),                       "NerithHitbox3",                                  10),
          hit3("PlayerState_GullanAttack3",     {objGullan1},                                                     objHitbox2,                0, perSecond(10),                       "GullanHitbox3",                                  10),
          hit3("PlayerState_WendrelAttack3",    {objWendrel1},                                                    objHitbox2,                0, perSecond(10),                       "WendrelHitbox3",                                 10),
      }, &moves::SideTables::hit3},
      {"GroundHit4", Slot::attack4, 14, nullptr, false, false, {
          //   state                            held by               placement               facing kind                      forward   down shape                                            end window
          hit4("PlayerState_Fighter1Attack4",   kFighter1sHits,       beside(40, 10),         no,  objHitbox3,               16,       0,  "Fighter1Form0Hitbox4",                           3, 10),
          hit4("PlayerState_Fighter2Attack4",   {objPlayer1Fighter2}, beside(40, 0),          yes, {objHitbox2, objHitbox3}, 10,       0,  {"Fighter2Form0Hitbox4", "Fighter2Form1Hitbox4"}, 4, 20),
          hit4("PlayerState_QuenlarIxaAttack4", {objQuenlarIxa1},     beside(35, 10),         no,  objHitbox3,               16,       0,  "QuenlarIxaHitbox4",                              3, 20),
          hit4("PlayerState_DashelAttack4",     {objDashel1},         beside(35, 10),         no,  objHitbox2,               3,        0,  "DashelHitbox4",                                  3, 20),
          hit4("PlayerState_TorvikIxaAttack4",  {objTorvikIxa1},      beside(40, 0),          yes, {objHitbox3, objHitbox2}, {10, 15}, 0,  {"TorvikIxaHitbox4", "TorvikIxa2Hitbox4"},        3, 20),
          hit4("PlayerState_SelwykAttack4",     {objSelwyk1},         beside(35, 10),         no,  objHitbox3,               10,       0,  "SelwykHitbox4",                                  3, 20),
          hit4("PlayerState_OrbecAttack4",      {objOrbec1},          beside(35, 10),         no,  objHitbox3,               14,       7,  "OrbecHitbox4",                                   3, 20),
          hit4("PlayerState_LucraneAttack4",    {objLucrane1},        beside(35, 10),         no,  objHitbox3,               8,        4,  "LucraneHitbox4",                                 3, 20),
          hit4("PlayerState_KarthulAttack4",    {objKarthul1},        beside(30, 0),          no,  objHitbox4,               10,       0,  "KarthulHitbox4",                                 3, 10),
          hit4("PlayerState_ImvaraAttack4",     {objImvara1},         beside(30, 0),          no,  objHitbox3,               10,       -5, "ImvaraHitbox4",                                  3, 10),
          hit4("PlayerState_RamselTezAttack4",  {objRamselTez1},      beside(30, 0),          no,  objHitbox3,               1,        0,  "Fighter1Form0Hitbox4",                           3, 10),
          hit4("PlayerState_NerithAttack4",     {objNerith1},         beside(30, 0),          no,  objHitbox4,               10,       0,  "NerithHitbox4",                                  3, 10),
          hit4("PlayerState_GullanAttack4",     {objGullan1},         beside(40, 10),         no,  objHitbox3,               6,        0,  "GullanHitbox4",                                  3, 10),
          hit4("PlayerState_WendrelAttack4",    {objWendrel1},        besideAtOwnHeight(35),  no,  objHitbox4,               16,       0,  "WendrelHitbox4",                                 3, 10),
      }, &moves::SideTables::hit4},
      {"GroundHit5", Slot::attack5, 15, nullptr, false, true, {
          //   state                            held by               placement       facing kind                      hit fwd down rate           shape                                            end
          hit5("PlayerState_Fighter1Attack5",   kFighter1sHits,       beside(35, 10), no,  objHitbox4,               1, 10,  0, own,           "Fighter1Form0Hitbox5",                           3),
          hit5("PlayerState_Fighter2Attack5",   {objPlayer1Fighter2}, beside(40, 0),  yes, objHitbox2,               1, 10,  0, perSecond(10), {"Fighter2Form0Hitbox5", "Fighter2Form1Hitbox5"}, 3),
          hit5("PlayerState_QuenlarIxaAttack5", {objQuenlarIxa1},     beside(35, 10), no,  objHitbox2,               1,  5,  0, perSecond(10), "QuenlarIxaHitbox5",                              3),
          hit5("PlayerState_DashelAttack5",     {objDashel1},         beside(35, 10), no,  objHitbox3,               2,  5,  0, perSecond(10), "DashelHitbox5",                                  4),
          hit5("PlayerState_TorvikIxaAttack5",  {objTorvikIxa1},      beside(40, 0),  yes, {objHitbox2, objHitbox4}, 1, 10,  0, perSecond(10), {"TorvikIxaHitbox5", "TorvikIxa2Hitbox5"},        4),
          hit5("PlayerState_SelwykAttack5",     {objSelwyk1},         beside(35, 10), no,  objHitbox4,               1,  5,  0, perSecond(10), "SelwykHitbox5",                                  3),
          hit5("PlayerState_OrbecAttack5",      {objOrbec1},          beside(35, 10), no,  objHitbox3,               1, 10,  3, perSecond(10), "OrbecHitbox5",                                   3),
          hit5("PlayerState_LucraneAttack5",    {objLucrane1},        beside(35, 10), yes, objHitbox3,               1, 10,  0, perSecond(10), "LucraneHitbox5",                                 3),
          hit5("PlayerState_KarthulAttack5",    {objKarthul1},        onTop(40),      no,  objHitbox3,               1,  0,  0, own,           "KarthulHitbox5",                                 4),
          hit5("PlayerState_ImvaraAttack5",     {objImvara1},         beside(35, 0),  no,  objHitbox3,               1, 10, -5, own,           "ImvaraHitbox5",                                  3),
          hit5("PlayerState_RamselTezAttack5",  {objRamselTez1},      beside(35, 0),  no,  {objHitbox2, objHitbox3}, 1,  5,  0, own,           {"RamselTezHitbox5", "RamselWixHitbox5"},         3),
          hit5("PlayerState_NerithAttack5",     {objNerith1},         beside(35, 0),  no,  objHitbox3,               1, 10,  0, own,           "NerithHitbox5",                                  3),
          hit5("PlayerState_GullanAttack5",     {objGullan1},         onTop(30),      no,  objHitbox3,               1,  0,  0, own,           "GullanHitbox5",                                  3),
          hit5("PlayerState_WendrelAttack5",    {objWendrel1},        onTop(30),      no,  objHitbox3,               1, 10,  0, own,           "WendrelHitbox5",                                 3),
      }, &moves::SideTables::hit5},
      {"DownAttack", Slot::attackdown, 16, &Fighter::canAttack, true, false, {
          //   state                                held by               dx  dy  rate               shape                                            drift
          down("PlayerState_Fighter1AttackDown",   kFighter1sHits,       0,  0,  perFrame(1.0 / 3), "Fighter1Form0Hitbox9",                           kSlow),
          down("PlayerState_Fighter2AttackDown",   {objPlayer1Fighter2}, 10, 0,  perSecond(10),     {"Fighter2Form0Hitbox9", "Fighter2Form1Hitbox9"}, kDrift),
          down("PlayerState_QuenlarIxaAttackDown", {objQuenlarIxa1},     10, 0,  perSecond(12),     "QuenlarIxaHitbox9",                              kSlow),
          down("PlayerState_DashelAttackDown",     {objDashel1},         3,  0,  perSecond(10),     "DashelHitbox9",                                  kDrift),
          down("PlayerState_TorvikIxaAttackDown",  {objTorvikIxa1},      10, 0,  perSecond(10),     {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"},        kDrift),
          down("PlayerState_SelwykAttackDown",     {objSelwyk1},         3,  0,  perSecond(10),     "SelwykHitbox9",                                  kDrift),
          down("PlayerState_OrbecAttackDown",      {objOrbec1},          3,  0,  perSecond(10),     "OrbecHitbox9",                                   kDrift),
          down("PlayerState_LucraneAttackDown",    {objLucrane1},        0,  0,  perSecond(10),     "LucraneHitbox5",                                 kDrift),
          down("PlayerState_KarthulAttackDown",    {objKarthul1},        10, -5, perSecond(10),     "KarthulHitbox9",                                 kSlow),
          down("PlayerState_ImvaraAttackDown",     {objImvara1},         10, -5, perSecond(10),     "ImvaraHitbox4",                                  kSlow),
          down("PlayerState_RamselTezAttackDown",  {objRamselTez1},      10, 0,  perSecond(10),     "RamselTezHitbox9",                               kSlow),
          down("PlayerState_NerithAttackDown",     {objNerith1},         0,  0,  perSecond(10),     "NerithHitbox9",                                  kSlow),
          down("PlayerState_GullanAttackDown",     {objGullan1},         0,  0,  perSecond(10),     "GullanHitbox4",                                  kSlow),
          down("PlayerState_WendrelAttackDown",    {objWendrel1},        0,  0,  perSecond(10),     "WendrelHitbox5",                                 kSlow),
      }, &moves::SideTables::downAttack},
      {"AirHit1", Slot::airattack, 17, &Fighter::canAttack, true, false, {
          //    state                               held by               dx  rate           shape                                            end
          air12("PlayerState_Fighter1AirAttack",   kFighter1sHits,       10, perFrame(0.4), "Fighter1Form0Hitbox6",                           3),
          air12("PlayerState_Fighter2AirAttack",   {objPlayer1Fighter2}, 1,  perSecond(10), {"Fighter2Form0Hitbox6", "Fighter2Form1Hitbox6"}, 3),
          air12("PlayerState_QuenlarIxaAirAttack", {objQuenlarIxa1},     10, perSecond(10), "QuenlarIxaHitbox6",                              3),
          air12("PlayerState_DashelAirAttack",     {objDashel1},         0,  perSecond(10), "DashelHitbox6",                                  3),
          air12("PlayerState_TorvikIxaAirAttack",  {objTorvikIxa1},      1,  perSecond(10), {"TorvikIxaHitbox9", "TorvikIxa2Hitbox9"},        3),
          air12("PlayerState_SelwykAirAttack",     {objSelwyk1},         0,  perSecond(10), "SelwykHitbox6",                                  3),
          air12("PlayerState_OrbecAirAttack",      {objOrbec1},          0,  perSecond(10), "OrbecHitbox6",                                   3),
          air12("PlayerState_LucraneAirAttack",    {objLucrane1},        0,  perSecond(10), "GLucraneHitbox6",                                3),
          air12("PlayerState_KarthulAirAttack",    {objKarthul1},        10, perSecond(10), "KarthulHitbox6",                                 3),
          air12("PlayerState_ImvaraAirAttack",     {objImvara1},         10, perSecond(10), "ImvaraHitbox6",                                  3),
          air12("PlayerState_RamselTezAirAttack",  {objRamselTez1},      5,  perSecond(10), "Fighter1Form0Hitbox6",                           3),
          air12("PlayerState_NerithAirAttack",     {objNerith1},         10, perSecond(10), "NerithHitbox6",                                  3),
          air12("PlayerState_GullanAirAttack",     {objGullan1},         0,  perSecond(10), "GullanHitbox6",                                  3),
          air12("PlayerState_WendrelAirAttack",    {objWendrel1},        0,  perSecond(10), "WendrelHitbox6",                                 4),
      }, &moves::SideTables::airHit1},
      {"AirHit2", Slot::airattack2, 18, &Fighter::canAttack2, true, false, {
          air12("PlayerState_Fighter1AirAttack2",   {objPlayer1Fighter1, objRamselOrn41}, 0,  perFrame(0.4), "Fighter1Form0Hitbox7",                           3),
          air12("PlayerState_Fighter2AirAttack2",   {objPlayer1Fighter2},                 0,  perSecond(10), {"Fighter2Form0Hitbox7", "Fighter2Form1Hitbox7"}, 3),
          air12("PlayerState_QuenlarIxaAirAttack2", {objQuenlarIxa1},                     0,  perSecond(10), "QuenlarIxaHitbox7",                              4),
          air12("PlayerState_DashelAirAttack2",     {objDashel1},                         0,  perSecond(10), "DashelHitbox7",                                  3),
          air12("PlayerState_TorvikIxaAirAttack2",  {objTorvikIxa1},                      0,  perSecond(10), {"TorvikIxaHitbox7", "TorvikIxa2Hitbox7"},        3),
          air12("PlayerState_SelwykAirAttack2",     {objSelwyk1},                         0,  perSecond(10), "SelwykHitbox7",                                  3),
          air12("PlayerState_OrbecAirAttack2",      {objOrbec1},                          0,  perSecond(10), "OrbecHitbox7",                                   3),
          air12("PlayerState_LucraneAirAttack2",    {objLucrane1},                        0,  perSecond(10), "GLucraneHitbox7",                                3),
          air12("PlayerState_KarthulAirAttack2",    {objKarthul1},                        0,  perSecond(10), "KarthulHitbox7",                                 3),
          air12("PlayerState_ImvaraAirAttack2",     {objImvara1},                         10, perSecond(10), "ImvaraHitbox7",                                  3),
          air12("PlayerState_RamselTezAirAttack2",  {objRamselTez1},                      5,  perSecond(10), "Fighter1Form0Hitbox7",                           3),
          air12("PlayerState_NerithAirAttack2",     {objNerith1},                         0,  perSecond(10), "NerithHitbox7",                                  3),
          air12("PlayerState_GullanAirAttack2",     {objGullan1},                         0,  perSecond(10), "GullanHitbox7",                                  3),
          air12("PlayerState_WendrelAirAttack2",    {objWendrel1},                        0,  perSecond(10), "WendrelHitbox7",                                 3),
          air12("PlayerState_PyndorAirAttack2",     {objPyndor1},                         0,  perFrame(0.4), "Fighter1Form0Hitbox8",                           3),
      }, &moves::SideTables::airHit2},
      {"AirHit3", Slot::airattack3, 19, &Fighter::canAttack3, true, false, {
          //   state                                held by                               kind                      image   dx       rate           shape                                            end
          air3("PlayerState_Fighter1AirAttack3",   {objPlayer1Fighter1, objRamselOrn41}, objHitbox2,               1,      0,       perFrame(0.4), "Fighter1Form0Hitbox8",                           3),
          air3("PlayerState_Fighter2AirAttack3",   {objPlayer1Fighter2},                 objHitbox3,               1,      0,       perSecond(10), {"Fighter2Form0Hitbox8", "Fighter2Form1Hitbox8"}, 3),
          air3("PlayerState_QuenlarIxaAirAttack3", {objQuenlarIxa1},                     objHitbox2,               1,      0,       perSecond(10), "QuenlarIxaHitbox8",                              3),
          air3("PlayerState_DashelAirAttack3",     {objDashel1},                         objHitbox2,               2,      0,       perSecond(10), "DashelHitbox8",                                  4),
          air3("PlayerState_TorvikIxaAirAttack3",  {objTorvikIxa1},                      objHitbox4,               1,      0,       perSecond(10), {"TorvikIxaHitbox8", "TorvikIxa2Hitbox8"},        3),
          air3("PlayerState_SelwykAirAttack3",     {objSelwyk1},                         objHitbox4,               1,      0,       perSecond(10), "SelwykHitbox8",                                  3),
          air3("PlayerState_OrbecAirAttack3",      {objOrbec1},                          objHitbox2,               1,      0,       perSecond(10), "OrbecHitbox8",                                   3),
          air3("PlayerState_LucraneAirAttack3",    {objLucrane1},                        {objHitbox4, objHitbox3}, {2, 1}, {10, 0}, perSecond(10), {"LucraneHitbox8", "LucraneHitbox5"},             3),
          air3("PlayerState_KarthulAirAttack3",    {objKarthul1},                        objHitbox2,               1,      0,       perSecond(10), "KarthulHitbox8",                                 4),
          air3("PlayerState_ImvaraAirAttack3",     {objImvara1},                         objHitbox2,               1,      10,      perSecond(10), "ImvaraHitbox8",                                  3),
          air3("PlayerState_RamselTezAirAttack3",  {objRamselTez1},                      objHitbox2,               1,      5,       perSecond(10), "Fighter1Form0Hitbox8",                           3),
          air3("PlayerState_NerithAirAttack3",     {objNerith1},                         objHitbox2,               1,      0,       perSecond(10), "NerithHitbox8",                                  3),
          air3("PlayerState_GullanAirAttack3",     {objGullan1},                         objHitbox2,               1,      0,       perSecond(10), "GullanHitbox8",                                  3),
          air3("PlayerState_WendrelAirAttack3",    {objWendrel1},                        objHitbox3,               1,      0,       perSecond(10), "WendrelHitbox5",                                 3),
          air3("PlayerState_PyndorAirAttack3",     {objPyndor1},                         objHitbox2,               1,      10,      perFrame(0.4), "PyndorHitbox8",                                  3),
      }, &moves::SideTables::airHit3},
  };
  return all;
}
// clang-format on

std::string kindName(HitKind k) { return std::string(hitKindInfo(k).name); }

// The kinds `strike` looks for, the special ones included, although no melee row expects those. A
// move that made one of them would thus be noticed instead of passing as a move without a hitbox.
constexpr HitKind kPlayerOneKinds[] = {objHitbox, objHitboxSpecial, objHitbox2, objHitbox2Special,
                                       objHitbox3, objHitbox4,       objHitbox4Special};

// The names of the kinds of player one's hitboxes in play.
std::vector<std::string> kindsInPlay(const eng::Engine& e) {
  // Holds names instead of enum values so that a failed comparison prints something readable. A
  // kind appears once, however many hitboxes of it exist, in the order of `kPlayerOneKinds`.
  std::vector<std::string> out;
  for (HitKind k : kPlayerOneKinds)
    if (hitboxExists(e, k)) out.push_back(kindName(k));
  // Empty while no hitbox is out, which `strike` uses to wait for the first one.
  return out;
}

// Works on the tables alone, without a fight. It guards the other test: `MeleeRows` walks through
// the holders named in the rows, so a character missing from a family would simply not be played
// there.
TEST(PlayerOneMeleeTables, EveryRowHasItsExpectationsAndEveryCharacterItsMove) {
  for (const Family& f : families()) {
    // `families()` is written out by hand, so this holds its states and holders against the game's
    // table of the same family before anything is concluded from them.
    expectSameStates(f.name, player_one::moveTables().*f.table, f.rows, Written::OncePerHolder);
    std::vector<int> heldBy;
    for (const Want& w : f.rows)
      for (FighterNumber n : w.heldBy) heldBy.push_back(n.value());
    // Each of the sixteen holds exactly one move of each family.
    std::sort(heldBy.begin(), heldBy.end());
    // The sorted holders must equal 0, 1, ... 15. Comparing the whole list catches more than its
    // length would: one character missing and another listed twice still makes sixteen entries,
    // but not this sequence.
    std::vector<int> sixteen(16);
    std::iota(sixteen.begin(), sixteen.end(), 0);
    EXPECT_EQ(heldBy, sixteen) << f.name << ": the characters that hold a move, each of the sixteen once";
  }
}

// Plays the moves of one family in real fights. The test body picks character, slot and form;
// `strike` puts the fighter into a known situation, runs the move frame by frame and compares. All
// forms of a character share one fight, which is why `strike` resets whatever an earlier run could
// have left behind.
class MeleeRows : public MovesTest, public ::testing::WithParamInterface<Family> {
 protected:
  // Runs `st` from its first frame to its end in `form` and holds it against `w`.
  void strike(const Family& f, const Want& w, const StateRef& st, int form) {
    // The ASSERT further down needs this function to return void. It leaves `strike` alone, so the
    // caller goes on with the next form after a failure.
    PlayerOneCharacter& h = hero();
    // Put into each message, because one test case runs through many moves and forms and the line
    // of the check alone would not tell which one failed.
    const std::string at = std::string(w.state) + " form " + std::to_string(form);
    // A hitbox left from the form before would be taken for this move's own and give a hit frame
    // far too early.
    clearHitboxes();
    // 400 px from the opponent's default place at 1100, so a dash-in shows clearly as a jump in x
    // and a move without one must still read 700 after its first frame.
    h.x = 700;
    // An air move starts well above the floor line and must not fall during the strike; the check
    // on y in the loop relies on this start.
    h.y = f.inAir ? 500 : groundY_;
    // Speeds left from the run before would spoil the checks for drift and for hanging still.
    h.xspeed = h.yspeed = 0;
    h.form = form;
    h.action = Action::Idle;
    h.facing = 1;  // away from the stand-in: only the move's own facing turns it
    // All three are raised so that the one flag the move clears stands out; a flag already false
    // could not show who cleared it.
    h.canAttack = h.canAttack2 = h.canAttack3 = true;
    // Any value other than 0 would do: it lets the end of hit 5, which must set 0, be told from
    // the other moves, which must leave 1.
    h.combo = 1;
    // A dash-in reaches up to an opponent in the air.
    foe().y = w.place.dashIn ? groundY_ - 60 : groundY_;
    // The signs of all offsets below rest on this direction, so a different one ends the run here
    // instead of producing a row of misleading failures.
    ASSERT_EQ(h.xscale, -1) << at;  // the stand-in stands to the right
    // Taken before the move starts, so the expected positions don't depend on what the move itself
    // does to the fighter's xscale.
    const double scale = h.xscale;
    // The state is entered directly instead of by a key, so the test covers the move and not the
    // input that leads to it.
    h.state = st;
    // Called for its side effect: it empties the list of started sounds, so that the count after
    // the first frame holds this move's sounds and none from the intro or an earlier form.
    startedSince("soundTeleport");

    // The entry frame of the move. Code, window, speeds, facing, flags, sound and placement are
    // all checked right after it, before later frames can change them. It is not part of the frame
    // count in the loop below.
    frame();
    EXPECT_EQ(actionCode(h.action), f.code) << at << ": action code";
    EXPECT_EQ(h.timer(fighter_timer::kComboWindow), w.window) << at << ": window";
    EXPECT_DOUBLE_EQ(h.xspeed, w.drift) << at << ": drift";
    EXPECT_EQ(h.yspeed, 0) << at << ": vertical speed";
    // For PlayerState_SelwykAttack4, a dash-in without the turn, the facing must still be the 1
    // set above; PlayerState_Fighter2Attack4 must have changed it to -1, as must all moves without
    // a dash-in.
    const bool faces = !w.place.dashIn || w.facesAfterPlacement;
    EXPECT_EQ(h.facing, faces ? -1 : 1) << at << ": facing";
    // Compares member pointers, not values: the flag is expected true unless it is the very member
    // named by the family. For ground hit 2 that is false for `canAttack2` and true for the other
    // two.
    for (bool Fighter::*flag : {&Fighter::canAttack, &Fighter::canAttack2, &Fighter::canAttack3})
      EXPECT_EQ(h.*flag, flag != f.clears) << at << ": flag cleared";
    // Has to come after the loop above, which still needs to see what the move did to these flags.
    h.canAttack2 = h.canAttack3 = false;  // nothing chains
    // Asking also forgets the sounds, so this count can be taken once per run.
    EXPECT_EQ(startedSince("soundTeleport"), w.place.dashIn ? 1 : 0) << at << ": dash sound";
    if (!w.place.dashIn) {
      EXPECT_DOUBLE_EQ(h.x, 700) << at << ": placement";
    } else {
      // Relative to the opponent and independent of the start at 700: `beside(35, 10)` gives 1100
      // - 35 = 1065 with the opponent at its default place.
      EXPECT_DOUBLE_EQ(h.x, foe().x + w.place.across * scale) << at << ": placement across";
      // Without a height in the row the fighter must still be on the floor line, although the
      // opponent hangs 60 px above it.
      EXPECT_DOUBLE_EQ(h.y, w.place.above ? foe().y - *w.place.above : groundY_) << at << ": placement height";
    }

    // Read after the placement, so for a dash-in this is the height it arrived at and not the one
    // it started from.
    const double y = h.y;
    // `in(form)` picks the image for this form, and the product is the number of frames after the
    // entry frame: image 1 gives 3.
    const int hitFrame = static_cast<int>(w.image.in(form)) * kFramesPerImage;
    const int endFrame = static_cast<int>(w.end) * kFramesPerImage;
    // -1 means not seen yet. If the hitbox never appears or the move never ends, it stays -1 and
    // the comparisons after the loop fail, so neither case can pass unnoticed.
    int madeOn = -1, leftOn = -1;
    // Runs up to one image past the expected end, so a move that ends a little late is reported
    // with its true frame instead of -1. It also stops as soon as the move is left, and the upper
    // limit keeps a move that never ends from hanging the test.
    for (int frameNo = 1; frameNo <= endFrame + kFramesPerImage && leftOn < 0; ++frameNo) {
      frame();
      // Compared exactly and on every frame of the loop, the one on which the state changes
      // included: even a trace of gravity would make a difference.
      EXPECT_EQ(h.y, y) << at << ": hangs where the move put it, frame " << frameNo;
      // Noted before the hitbox checks, because the `continue` below skips the rest of the loop
      // body on most frames.
      if (!(h.state == st)) leftOn = frameNo;
      // Lets the checks below run once, on the frame the first hitbox shows up. Its offsets hold
      // against the fighter's position on that frame; afterwards the fighter may have drifted on.
      if (madeOn >= 0 || kindsInPlay(engine()).empty()) continue;
      madeOn = frameNo;
      // The list must hold exactly this one kind, so a second hitbox of another kind on the same
      // frame fails too.
      EXPECT_EQ(kindsInPlay(engine()), std::vector<std::string>{kindName(w.kind.in(form))}) << at << ": kind";
      const Hitbox* box = hitbox(w.kind.in(form));
      // A hitbox of the wrong kind has already been reported above; leaving here avoids reading
      // through a null pointer.
      if (!box) continue;
      // Subtracting turns the direction round: with xscale -1 a forward offset of 16 is expected
      // at h.x + 16, towards the opponent on the right.
      EXPECT_DOUBLE_EQ(box->x, h.x - w.forward.in(form) * scale) << at << ": forward offset";
      EXPECT_DOUBLE_EQ(box->y, h.y + w.down.in(form)) << at << ": vertical offset";
      EXPECT_DOUBLE_EQ(box->imageSpeed, w.rate.in(form).perFrame) << at << ": hitbox rate";
      // The shape is identified by the name of the sprite the hitbox wears, which is how the rows
      // can tell one form's hitbox from another's.
      EXPECT_EQ(engine().sprites().name(box->sprite()), w.shape.in(form)) << at << ": shape";
      // The hitbox has to be mirrored like the fighter, or an asymmetric shape would reach out to
      // the wrong side.
      EXPECT_EQ(box->xscale, scale) << at << ": hitbox scale";
    }
    // Checked after the loop, so a hitbox that comes too early, too late or not at all is reported
    // in one place with the frame found.
    EXPECT_EQ(madeOn, hitFrame) << at << ": hit image (frame of the hitbox)";
    EXPECT_EQ(leftOn, endFrame) << at << ": end image (frame it ends on)";
    EXPECT_EQ(h.state, states::PlayerState_Normal) << at << ": next state";
    // `strike` started with a combo of 1. Ground hit 5 closes the chain and must leave 0; the
    // other families must leave the 1 alone.
    EXPECT_EQ(h.combo, f.endsCombo ? 0 : 1) << at << ": combo at the end";
    // The fighter's own rate and 10 per second are one number on these poses.
    EXPECT_EQ(moves::strikeFor(*st.row<moves::MeleeRow>(), form).rate.own, w.rate.in(form).own)
        << at << ": hitbox rate is the fighter's own";
  }

  // The fighter's y when standing in the current fight. The test body sets it after `fight`, and
  // it has to be set before `strike`, which uses it for the start height, the opponent's height
  // and the expected placement.
  double groundY_ = 0;
};

// Each move of each family, for every character that holds it, in each of its forms.
TEST_P(MeleeRows, EveryRowStrikesOnItsImageAndEndsOnItsEndImage) {
  // The rows are taken from the parameter, so a failure in one family does not stop the others
  // from running.
  const Family& f = GetParam();
  for (const Want& w : f.rows)
    for (FighterNumber who : w.heldBy) {
      // Dereferenced at once, so a number in `heldBy` must have a row in the roster.
      const player_one::RosterRow& r = *player_one::rosterRow(who);
      // Comes first in the round, because it builds a fresh room; whatever is set up on the
      // fighters before it would be lost.
      fight(who);
      // Otherwise the opponent could stop the fighter or be hit by it, and the frame counts and
      // positions would show that meeting instead of the move alone.
      foeWithoutBody();
      groundY_ = hero().y;
      // Read from the living fighter rather than from the tables, so this also shows that the
      // character was given the right move for the slot.
      const StateRef st = hero().*player_one::slotMember(f.slot);
      EXPECT_EQ(st.name(), w.state) << r.object << "." << player_one::slotName(f.slot) << ": the move it holds";
      // `strike` dereferences the state's `MeleeRow`, so it may be called only with a state that
      // runs through `runMelee`. A wrong name has been reported already, and its numbers would not
      // fit the row anyway.
      if (st.name() != w.state || st.fn() != &moves::runMelee) continue;
      // `formMax` is itself a form, hence `<=`: with 1 the move is played in form 0 and form 1,
      // with 0 just once.
      for (int form = 0; form <= r.formMax; ++form) strike(f, w, st, form);
    }
}

// One test case per family. Its name becomes the suffix of the test name, so family names must be
// unique and made of letters and digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(PlayerOne, MeleeRows, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace duel::testing
