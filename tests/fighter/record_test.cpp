/*
 * Pins down the plain data a fighter is built on, without playing a fight: the reference that
 * wraps a state routine, the start values of a new record, the codes and poses of actions, and the
 * registry and factory that tie fighter numbers to types. The record tests build a hero directly.
 * The registry tests change global entries, so each first creates a guard object that puts them
 * back. The factory test also opens an engine with one room, because it creates real instances.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "fighter/fighter_types.h"
#include "fighter/record.h"
#include "fighter/state.h"
#include "tests/match/test_fighters.h"

namespace duel {
namespace {

// StateA adds 1 and StateB adds 10, so the total tells which of them ran. It is global and must be
// reset before a test reads it.
int ran = 0;
void StateA(Fighter&) { ++ran; }
void StateB(Fighter&) { ran += 10; }

TEST(StateRef, NoStateIsItsOwnValueAndDoesNothing) {
  testing::objTestHero hero;  // never placed in a room: only the routine is run
  ran = 0;
  StateRef none;
  EXPECT_TRUE(none.isNone());
  EXPECT_EQ(none, StateRef::none());
  EXPECT_EQ(none.name(), "none");
  // An empty reference has to return without calling anything, which the untouched counter shows.
  none.run(hero);
  EXPECT_EQ(ran, 0);

  StateRef a = DUEL_STATE(StateA), b = DUEL_STATE(StateB);
  EXPECT_EQ(a.name(), "StateA");
  EXPECT_NE(a, none);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, StateRef(&StateA, "another label"));  // the same routine is the same state
  // The hero runs whatever `state` holds at the moment of the call, so one run of each gives 1 +
  // 10 = 11.
  hero.state = a;
  hero.runState();
  hero.state = b;
  hero.runState();
  EXPECT_EQ(ran, 11);
  std::ostringstream os;
  os << b;
  EXPECT_EQ(os.str(), "StateB");
}

TEST(FighterRecord, StartValuesOfTheRecord) {
  testing::objTestHero f;
  EXPECT_TRUE(f.state.isNone());
  EXPECT_EQ(f.action, Action::Idle);
  EXPECT_EQ(f.facing, 1);
  EXPECT_FALSE(f.grounded);
  EXPECT_EQ(f.hp, 100);
  EXPECT_EQ(f.ki, 100);
  EXPECT_TRUE(f.canAttack && f.canShoot && f.canTeleport && f.canHurt);
  EXPECT_FALSE(f.canAttack2 || f.canAttack3);
  EXPECT_EQ(f.jump_current, 0);
  EXPECT_EQ(f.inputs(), InputFlags{});
  for (StateRef slot : {f.attack, f.attack5, f.transform, f.form1special1, f.form1special2}) EXPECT_TRUE(slot.isNone());
  EXPECT_FALSE(f.sspecial1.valid());
}

TEST(FighterRecord, ActionCodesAndPoses) {
  struct Case {
    Action a;
    int code;
    const char* pose;
  };
  for (const Case& c : {Case{Action::Entrance, 0, "Entrance"}, Case{Action::WalkLeft, 2, "Left"},
                        Case{Action::Special2Hold, 10, "Special2Hold"}, Case{Action::Combo1Attack5, 15, "Combo1Attack5"},
                        Case{Action::DownAttack, 16, "Combo2Attack4"}, Case{Action::AirAttack1, 17, "Combo2Attack1"},
                        Case{Action::Block, 22, "Block"}, Case{Action::Charge, 25, "Charge"},
                        Case{Action::Damage4, 27, "Damage4"}, Case{Action::Damage2, 29, "Damage2"},
                        Case{Action::Teleport, 31, "Teleport"}, Case{Action::Win, 33, "Win"}}) {
    // A pose is not always named after its action: DownAttack has code 16 and the pose
    // Combo2Attack4, and WalkLeft uses Left.
    EXPECT_EQ(actionCode(c.a), c.code);
    EXPECT_EQ(actionPoseName(c.a), c.pose);
  }
  EXPECT_EQ(kActionCount, 34);
}

TEST(FighterTypes, RegistryTakesOnlyTypesOfTheNumbersSide) {
  testing::TestFighters registered;  // puts everything back afterwards
  FighterRegistry& reg = fighterRegistry();
  // Starts as true, so the first refusal has to be written by `set` itself.
  bool accepted = true;
  reg.set(FighterNumber(3), &eng::typeOf<testing::objTestFoe>(), &accepted);
  EXPECT_FALSE(accepted);
  reg.set(FighterNumber(30), &eng::typeOf<testing::objTestHero>(), &accepted);
  EXPECT_FALSE(accepted);
  reg.set(FighterNumber(30), &eng::typeOf<objPlayer2>(), &accepted);
  EXPECT_FALSE(accepted) << "a parent is no character";
  reg.set(FighterNumber(41), &eng::typeOf<testing::objTestFoe>(), &accepted);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(registerFighter<testing::objTestFoe>(FighterNumber(16)));
  EXPECT_EQ(reg.get(FighterNumber(16)), &eng::typeOf<testing::objTestFoe>());
}

TEST(FighterTypes, FactoryCreatesByNumberAndRefusesTheRest) {
  testing::TestFighters registered;
  eng::HeadlessRunner runner([](eng::Engine& e) { e.addRoom(eng::RoomDef{}); });
  eng::Engine& e = runner.engine();
  Fighter* hero = createFighter(e, fighter_numbers::objDashel1, 700, 679);
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->is<testing::objTestHero>());
  EXPECT_EQ(hero->x, 700);
  EXPECT_EQ(hero->state, DUEL_STATE(testing::TestState_Normal)) << "creation event ran";
  EXPECT_EQ(createFighter(e, FighterNumber(40), 0, 0), nullptr);
  EXPECT_EQ(createFighter(e, FighterNumber(-4), 0, 0), nullptr);
  EXPECT_EQ(createFighter(e, std::optional<FighterNumber>{}, 0, 0), nullptr);
  // Here the number is a known one whose entry was emptied, another way to a null result than the
  // refused numbers 40 and -4.
  fighterRegistry().set(fighter_numbers::objIAGullan, nullptr);
  EXPECT_EQ(createFighter(e, fighter_numbers::objIAGullan, 0, 0), nullptr);
  // Counting by the two parent types includes the hero, hence 1; a refused call that still left an
  // instance behind would raise it.
  EXPECT_EQ(e.count<objPlayer1>() + e.count<objPlayer2>(), 1) << "nothing but the hero above";
}

}  // namespace
}  // namespace duel
