#include <map>
#include <string>

#include "tests/opponents/opponent_fight.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;

// The decision lists as letters: a approach, c charge, b blast burst, h first
// hit, 1 and 2 the specials, 3 and 4 the second-form specials, t transformation.
struct GroupExpect {
  // Lists for the high ki band, by range and form. A repeated letter weighs more: "hhbt" gives h
  // one half, b and t a quarter each. An empty second-form list means the group uses its
  // first-form list in both forms.
  std::string far0, far1, near0, near1;
};
const std::map<int, GroupExpect> kGroupLists = {
    {1, {"ab12t", "ab3", "hhbt", "hhb4"}},  {2, {"ab12t", "ab3", "hhbt", "hhb4"}},
    {3, {"ab12t", "ab3", "hhbt", "hhb4"}},  {4, {"ab12t", "ab34", "hhbt", "hhb4"}},
    {5, {"ab12t", "ab34", "hhbt", "hhb3"}}, {6, {"ab1", "", "hhb2", ""}},
    {7, {"ab12", "", "hhb2", ""}},          {8, {"ab1", "", "hhb2", ""}},
    {9, {"ab12", "", "hhb2", ""}},          {10, {"ab12", "", "hhb1", ""}},
};

struct Character {
  FighterNumber number;
  int group;
  // Decides where a near fighter with exactly 100 ki falls: the high band when true, the middle
  // band when false.
  bool nearSetB;
};
const Character kCharacters[] = {
    {n::objIAFighter1, 1, false},   {n::objIAFighter2, 2, false},  {n::objIATorvikIxa, 3, true},
    {n::objIALucrane, 4, true},     {n::objIAPyndor, 5, true},     {n::objIADashel, 6, true},
    {n::objIAQuenlarIxa, 7, true},  {n::objIASelwyk, 8, true},     {n::objIAOrbec, 7, true},
    {n::objIARamselOrn4, 9, false}, {n::objIAKarthul, 10, false},  {n::objIAImvara, 10, false},
    {n::objIARamselTez, 4, true},   {n::objIANerith, 4, true},     {n::objIAGullan, 10, false},
    {n::objIAWendrel, 10, false},
};

enum class Band { Lower, Middle, High };

// Plain comparisons are enough here because the draws use only 29, 30, 100 and 101. kiBand itself
// still counts 100.0000001 as 100, which DecisionBands checks.
Band expectedBand(double ki, bool near, bool setB) {
  if (ki < 30) return Band::Lower;
  if (near && setB) return ki < 100 ? Band::Middle : Band::High;
  return ki <= 100 ? Band::Middle : Band::High;
}

std::string expectedList(const Character& c, bool near, double ki, bool grounded, bool fightCamera, int form) {
  const GroupExpect& g = kGroupLists.at(c.group);
  // Tests far1 alone, which also covers the near list: in the table both second-form lists of a
  // group are filled or both are empty.
  const bool second = form == 1 && !g.far1.empty();
  const Band band = expectedBand(ki, near, c.nearSetB);
  if (!near) {
    // Ground contact is tested before the band, so a far fighter in the air approaches whatever
    // its ki.
    if (!grounded) return "a";
    if (band == Band::Lower) return "ac";
    // Group 6 loses the charge and the burst outside the fight camera. For the others "aacb" means
    // approach in half the draws, charge and burst in a quarter each.
    if (band == Band::Middle) return c.group == 6 && !fightCamera ? "aa" : "aacb";
    // Group 6 keeps its full list in both camera modes; outside the fight camera the other groups
    // shrink to "ab" for group 1 and "a" for the rest.
    if (fightCamera || c.group == 6) return second ? g.far1 : g.far0;
    return c.group == 1 ? "ab" : "a";
  }
  if (!grounded || band == Band::Lower) return "h";
  // Unlike the far range, the near middle band does not depend on the camera.
  if (band == Band::Middle) return "hhb";
  if (!fightCamera) return "h";
  return second ? g.near1 : g.near0;
}

// What a letter's outcome leaves in `state`, with stand-ins in every slot.
StateRef stateOf(char letter, bool grounded) {
  switch (letter) {
    case 'a': return states::IAState_Move;
    case 'b': return states::IAState_Shoot;
    case 'c': return standInFor(Slot::charge);
    // The same letter stands for two slots, so the expected state also needs the ground contact.
    case 'h': return standInFor(grounded ? Slot::attack : Slot::airattack);
    case '1': return standInFor(Slot::form0special1);
    case '2': return standInFor(Slot::form0special2);
    case '3': return standInFor(Slot::form1special1);
    case '4': return standInFor(Slot::form1special2);
    case 't': return standInFor(Slot::transform);
  }
  return StateRef::none();
}

// GoogleTest finds this by argument-dependent lookup and prints the type name in place of the
// struct's bytes.
void PrintTo(const Character& c, std::ostream* os) { *os << fighterTypeName(c.number); }

class DecisionOdds : public OpponentFight, public ::testing::WithParamInterface<Character> {};

// Every range, band edge, ground contact, camera mode and form of every
// character, drawn through the real timer-3 handler: each state's share must
// match its share of the list.
TEST_P(DecisionOdds, DrawsMatchTheListsChances) {
  const Character c = GetParam();
  fight(c.number);
  standInSlots();
  ComputerOpponent& f = ia();

  constexpr int kDraws = 1000;
  // For a share of one half, 1000 draws have a standard deviation of about 0.016, so 0.07 leaves
  // more than four of them. The smallest share in the lists is 0.2, so a state that is never drawn
  // still fails.
  constexpr double kBound = 0.07;
  for (bool near : {false, true}) {
    near ? placeNear() : placeFar();
    // Makes sure the placement really gives the range under test, with the same limit of 10 that
    // RangeEdgeAtTenPixels checks.
    ASSERT_EQ(engine().gap(f, hero()) <= 10, near);
    // One value on each side of both band edges.
    for (double ki : {29.0, 30.0, 100.0, 101.0}) {
      for (bool grounded : {true, false}) {
        for (bool fightCamera : {true, false}) {
          setCameraMode(engine(), fightCamera ? CameraMode::Fight : CameraMode::FollowOpponent);
          for (int form = 0; form <= f.formMax; ++form) {
            const std::string list = expectedList(c, near, ki, grounded, fightCamera, form);
            std::map<std::string_view, double> expected, seen;
            // Shares add up under the state's name, so in "aacb" the approach reaches 0.25 + 0.25
            // = 0.5.
            for (char l : list) expected[stateOf(l, grounded).name()] += 1.0 / static_cast<double>(list.size());
            for (int k = 0; k < kDraws; ++k) {
              // Everything the draw may depend on or change is set again each time, so that no
              // draw starts from the result of the one before.
              f.state = states::IAState_Normal;
              f.ki = ki;
              f.grounded = grounded;
              f.form = form;
              f.yspeed = 0;
              f.onTimer(fighter_timer::kDecision);
              seen[f.state.name()] += 1.0 / kDraws;
              // Holds whichever state was drawn, since yspeed starts from 0 before each call.
              ASSERT_DOUBLE_EQ(f.yspeed, 0.55);
            }
            const std::string where = std::string(f.row().name) + (near ? " near" : " far") + " ki " +
                                      std::to_string(ki) + (grounded ? " grounded" : " air") +
                                      (fightCamera ? " camera 0" : " camera 2") + " form " + std::to_string(form);
            for (const auto& [state, share] : seen)
              EXPECT_TRUE(expected.count(state)) << where << ": drew " << state << " not in \"" << list << "\"";
            // Indexing seen adds a 0 for a state that was never drawn, so a missing state is
            // compared with its share and fails.
            for (const auto& [state, share] : expected)
              EXPECT_NEAR(seen[state], share, kBound) << where << ": " << state << " in \"" << list << "\"";
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, DecisionOdds, ::testing::ValuesIn(kCharacters),
                         [](const ::testing::TestParamInfo<Character>& info) {
                           return std::string(fighterTypeName(info.param.number));
                         });

// The band limits, with the middle band taking exactly 30.
TEST(DecisionBands, EdgesForBothNearSetsAndTheFarRange) {
  struct Case {
    double ki;
    KiBand far, nearA, nearB;
  };
  using enum KiBand;
  // The two near sets differ only at 100 and just above it, where A is still in the middle band
  // and B is already high.
  const Case cases[] = {
      {0, Lower, Lower, Lower},          {29.5, Lower, Lower, Lower},      {30, Middle, Middle, Middle},
      {30.5, Middle, Middle, Middle},    {99.5, Middle, Middle, Middle},   {100, Middle, Middle, High},
      {100.0000001, Middle, Middle, High}, {100.5, High, High, High},      {300, High, High, High},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kiBand(c.ki, Range::Far, NearBandSet::A), c.far) << c.ki;
    EXPECT_EQ(kiBand(c.ki, Range::Far, NearBandSet::B), c.far) << c.ki;
    EXPECT_EQ(kiBand(c.ki, Range::Near, NearBandSet::A), c.nearA) << c.ki;
    EXPECT_EQ(kiBand(c.ki, Range::Near, NearBandSet::B), c.nearB) << c.ki;
  }
}

class DecisionFlow : public OpponentFight {};

// Gap exactly 10 is near, a little more is far.
TEST_F(DecisionFlow, RangeEdgeAtTenPixels) {
  fight(n::objIAFighter1);
  standInSlots();
  ComputerOpponent& f = ia();
  placeFar();
  const double gap = engine().gap(f, hero());
  for (auto [want, near] : {std::pair{10.0, true}, std::pair{10.5, false}}) {
    // Counted from the foe, which does not move, so the second pass does not build on the first.
    // With player one 400 to the left, moving it right by gap - want leaves a gap of want.
    hero().x = foe().x - 400 + (gap - want);
    ASSERT_NEAR(engine().gap(f, hero()), want, 1e-9);
    f.grounded = false;  // near in the air: always the air hit; far: always the approach
    f.state = states::IAState_Normal;
    f.onTimer(fighter_timer::kDecision);
    // In the air each range has a single outcome, so one draw is enough and the ki does not
    // matter.
    EXPECT_EQ(f.state, near ? standInFor(Slot::airattack) : states::IAState_Move) << want;
  }
}
}  // namespace
}  // namespace duel::testing
