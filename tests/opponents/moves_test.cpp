/*
 * Checks the computer opponents' moves in two stages: the game's tables are compared with a
 * hand-written copy, then the moves are played frame by frame in a headless fight. The fixture
 * enters a fight, clears pending timers and puts the opponent straight into a chosen state, so a
 * test need not wait for a decision. Written rows are found through the name of the state a
 * fighter holds, which is how borrowed moves are checked against the right row. Later tests cover
 * what a row cannot show: chaining by gap, press or coin, dash-in placement near walls, charge
 * gain and interrupted transformations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "arena/walls.h"
#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "fighter/moves.h"
#include "match/fight_rooms.h"
#include "opponents/moves_tables.h"
#include "opponents/poses.h"
#include "tests/opponents/expected_moves.h"
#include "tests/opponents/opponent_fight.h"

namespace duel::testing {
namespace {

namespace n = fighter_numbers;
using namespace fighter_timer;
using moves::ChargeRow;
using moves::MeleeRow;
using moves::TransformRow;

// An image number times this gives the steps needed to reach it: a hitting object on image 1 is
// due after 3 steps, and an end image of 3 after 9.
constexpr int kFramesPerImage = 3;  // every hit pose plays at 10 images per second
// Tests start the opponent at x 1100, so player one is 300 px away unless a test moves it. That is
// far too wide a gap for a gap chain to go on by accident.
constexpr double kHeroX = 800;      // player one stands left of the opponent: mirror scale 1
constexpr double kAirY = 500;

// Same order as kTables and kComboMoves below, which are indexed by the slot's numeric value. A
// slot added or moved in one place has to be changed in the others too.
constexpr Slot kComboSlots[] = {Slot::attack,     Slot::attack2,   Slot::attack3,    Slot::attack4,   Slot::attack5,
                                Slot::attackdown, Slot::airattack, Slot::airattack2, Slot::airattack3};

// Chooses the height a move is tested at: kAirY for these, the recorded ground height for hits 1
// to 3. The dash-ins (hits 4 and 5) belong here although they are not air hits, because they too
// hold their height while they run.
bool hangsInAir(Slot s) {
  return s == Slot::attackdown || s == Slot::airattack || s == Slot::airattack2 || s == Slot::airattack3 ||
         s == Slot::attack4 || s == Slot::attack5;
}

// The state's function is compared first because charge and transformation states carry rows of
// other types; reading one of those as a MeleeRow would be meaningless. Callers use the nullptr to
// tell the kinds of state apart.
const MeleeRow* meleeRow(const StateRef& st) { return st.fn() == &moves::runMelee ? st.row<MeleeRow>() : nullptr; }

// Fixture for one opponent at a time against player one. The usual order is enter(), then player
// one's place, then start(), then single steps. Values that start() resets, such as the timers,
// form and mirror scale, must be changed after it, not before.
class OpponentMoves : public OpponentFight {
 protected:
  // A fresh fight against opponent n, no decision or recovery pending.
  void enter(FighterNumber num) {
    // Tests that loop over characters call this again with a fight still running. Going through
    // the main menu and stepping once leaves the old room first, so the next fight is set up from
    // scratch instead of on top of the previous one.
    if (engine().room() == rooms::Fight_LocalVS) {
      engine().gotoRoom(rooms::MainMenu);
      runner.step();
    }
    fight(num);
    // Read before any test moves the opponent, so it is the height at which this character stands.
    // It is taken anew for each character and not shared between them.
    groundY = ia().y;
    quiet();
  }
  // Stops the two timers that could take the opponent out of the state under test: a decision
  // would choose another move, and a recovery from a hurt would end the current one.
  void quiet() {
    ia().setTimer(kDecision, 0);
    ia().setTimer(kHurt, 0);
  }
  // Puts the opponent at (x, y) in `form`, idle-posed toward player one on its left, and enters `st`.
  void start(const StateRef& st, double x, double y, int form = 0) {
    // Hitting objects of the previous run can outlive their move. Left in place they could strike
    // player one or be mistaken for the object the next move is expected to make.
    engine().destroyAll(hittingRoot(Side::Opponent));
    ComputerOpponent& f = ia();
    f.x = x;
    f.y = y;
    f.xspeed = f.yspeed = 0;
    f.form = form;
    // Entering from the idle pose makes the move take up its own pose and begin at its entry. The
    // coin test overrides the pose after this call precisely to skip that and land on the end
    // image.
    f.action = Action::Idle;
    f.xscale = 1;
    // The flags for hits 2 and 3 start down, so when a test finds one of them up, a press during
    // the move has set it.
    f.canAttack = true;
    f.canAttack2 = f.canAttack3 = false;
    f.combo = 0;
    quiet();
    // Assigned directly, so nothing of the move has run yet when start() returns; its entry
    // happens on the next step.
    f.state = st;
  }
  void heroAt(double x, double y) {
    hero().x = x;
    hero().y = y;
  }
  // Without a sprite player one has nothing to collide with, so hits pass through it and a move
  // can be watched to its end undisturbed. Tests that depend on a small gap keep the body.
  void noHeroBody() { hero().setSprite(eng::SpriteId::none()); }
  // Distance between the two fighters as the engine measures it, not the difference of their x
  // values. setGap() therefore corrects by the difference between wanted and present gap.
  double gap() { return engine().gap(ia(), hero()); }
  // Moves player one along x so that the gap becomes g (the fighters side by side).
  void setGap(double g) { hero().x += (g - gap()) * (hero().x < ia().x ? -1 : 1); }
  Hitbox* hitbox(HitKind kind) { return static_cast<Hitbox*>(engine().first(hitKindType(kind))); }
  // Lets a test ask whether a sound was started, which is the way to notice a completed
  // transformation that left no other trace.
  int started(std::string_view sound) { return startedCount(sound); }

  // Standing height of the current opponent, set by enter(); zero and of no use before the first
  // call.
  double groundY = 0;
};

// ------------------------------------------------------------------ the written tables

// Every row as the moves are meant to be, written out here: a wrong number in
// a table of the game fails the row's check and its run.
namespace written {

using namespace expected;
using namespace expected::shorthand;

//                               name             pose clears             goes on to
constexpr Family kHit3{"ground hit 3",  13, Flag::canAttack3, Slot::attack4,    false};
// Hits 3 and 4 name a next slot here and their rows say coin, while hit 5 from the shared families
// names none and its rows say never. Family and rows have to agree on this, since the row says
// whether a hit goes on and the family says where to.
constexpr Family kHit4{"dash-in hit 4", 14, Flag::none,       Slot::attack5,    true};

// Hit: kind, image, in front, below, images per second (0: the fighter's own), shape.
// clang-format off
constexpr Melee kHit1Rows[] = {
    // state                       hitting object, by form                                                    end T   drift goes  notes down   exit
    {"IAState_Fighter1Attack",   both({H1, 1, 0, 0, 10, "Fighter1Form0Hitbox1"}),                            3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_Fighter2Attack",   byForm({H1, 1, 0, 0, 10, "Fighter2Form0Hitbox1"},
                                        {H1, 1, 0, 0, 10, "Fighter2Form1Hitbox1"}),                           3, 10, 0.6, gap, A2, false, kIdle},
    {"IAState_TorvikIxaAttack",  byForm({H1, 1, 0, 0, 10, "TorvikIxaHitbox1"},
                                        {H1, 1, 0, 0, 10, "TorvikIxa2Hitbox1"}),                              3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_LucraneAttack",    both({H1, 1, 0, 0, 10, "GLucraneHitbox1"}),                                 3, 10, 0.6, gap, A2, false, kIdle},
    {"IAState_DashelAttack",     both({H1, 1, 0, 0, 10, "DashelHitbox1"}),                                   3, 10, 0.6, gap, A2, false, kIdle},
    {"IAState_QuenlarIxaAttack", both({H1, 1, 0, 0, 10, "QuenlarIxaHitbox1"}),                               3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_SelwykAttack",     both({H1, 1, 0, 0, 10, "SelwykHitbox1"}),                                   3, 10, 0.6, gap, A2, false, kIdle},
    {"IAState_OrbecAttack",      both({H1, 1, 0, 0, 10, "OrbecHitbox1"}),                                    3, 10, 0.6, gap, A2, false, kIdle},
    {"IAState_KarthulAttack",    both({H1, 1, 0, 0, 10, "KarthulHitbox1"}),                                  3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_ImvaraAttack",     both({H1, 1, 0, 0, 10, "ImvaraHitbox1"}),                                   3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_NerithAttack",     both({H1, 1, 0, 0, 10, "NerithHitbox1"}),                                   3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_GullanAttack",     both({H1, 1, 0, 0, 10, "GullanHitbox1"}),                                   4, 10, 0.6, gap, no, false, kIdle},
    {"IAState_WendrelAttack",    both({H1, 1, 0, 0, 10, "WendrelHitbox1"}),                                  3, 10, 0.6, gap, no, false, kIdle},
};

// Hit 2 goes on by gap in all its rows; a noted press (A3) is recorded for Fighter2, Lucrane and
// Selwyk but does not replace the gap rule. Dashel's object appears on image 2, the others' on
// image 1, still before the shared end image 3.
constexpr Melee kHit2Rows[] = {
    {"IAState_Fighter1Attack2",   both({H1, 1, 0, 0, 10, "Fighter1Form0Hitbox2"}),                           3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_Fighter2Attack2",   byForm({H1, 1, 0, 0, 10, "Fighter2Form0Hitbox2"},
                                         {H1, 1, 0, 0, 10, "Fighter2Form1Hitbox2"}),                          3, 10, 0.6, gap, A3, false, kIdle},
    {"IAState_TorvikIxaAttack2",  byForm({H1, 1, 0, 0, 10, "TorvikIxaHitbox2"},
                                         {H1, 1, 0, 0, 10, "TorvikIxa2Hitbox2"}),                             3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_LucraneAttack2",    both({H1, 1, 0, 0, 10, "LucraneHitbox2"}),                                 3, 10, 0.6, gap, A3, false, kIdle},
    {"IAState_DashelAttack2",     both({H1, 2, 0, 0, 10, "DashelHitbox2"}),                                  3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_QuenlarIxaAttack2", both({H1, 1, 0, 0, 10, "QuenlarIxaHitbox2"}),                              3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_SelwykAttack2",     both({H1, 1, 0, 0, 10, "SelwykHitbox2"}),                                  3, 10, 0.6, gap, A3, false, kIdle},
    {"IAState_OrbecAttack2",      both({H1, 1, 0, 0, 10, "OrbecHitbox2"}),                                   3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_KarthulAttack2",    both({H1, 1, 0, 0, 10, "KarthulHitbox2"}),                                 3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_ImvaraAttack2",     both({H1, 1, 10, 0, 10, "ImvaraHitbox2"}),                                 3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_NerithAttack2",     both({H1, 1, 0, 0, 10, "NerithHitbox2"}),                                  3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_GullanAttack2",     both({H1, 1, 0, 0, 10, "GullanHitbox2"}),                                  3, 10, 0.6, gap, no, false, kIdle},
    {"IAState_WendrelAttack2",    both({H1, 1, 0, 0, 10, "WendrelHitbox2"}),                                 3, 10, 0.6, gap, no, false, kIdle},
};

// Here the chain stops depending on distance: each row goes on by coin. Fighter2 changes the kind
// of hitting object with its form, not just the shape. TorvikIxa takes its hit 2 shapes again,
// animates them at 12 images a second and drifts at 0.3 px a frame, half of the usual 0.6.
constexpr Melee kHit3Rows[] = {
    {"IAState_Fighter1Attack3",   both({H2, 1, 0, 0, 10, "Fighter1Form0Hitbox3"}),                           3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_Fighter2Attack3",   byForm({H2, 1, 10, 0, 10, "Fighter2Form0Hitbox3"},
                                         {H3, 1, 10, 0, 10, "Fighter2Form1Hitbox3"}),                         3, 20, 0.6, coin, no, false, kIdle},
    {"IAState_TorvikIxaAttack3",  byForm({H3, 1, 10, 0, 12, "TorvikIxaHitbox2"},
                                         {H3, 1, 10, 0, 12, "TorvikIxa2Hitbox2"}),                            3, 20, 0.3, coin, no, false, kIdle},
    {"IAState_LucraneAttack3",    both({H2, 1, 0, 0, 10, "LucraneHitbox3"}),                                 3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_DashelAttack3",     both({H3, 1, 0, 0, 10, "DashelHitbox3"}),                                  3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_QuenlarIxaAttack3", both({H2, 1, 0, 0, 10, "QuenlarIxaHitbox3"}),                              3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_SelwykAttack3",     both({H3, 1, 0, 0, 10, "SelwykHitbox3"}),                                  3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_OrbecAttack3",      both({H3, 1, 0, 0, 10, "OrbecHitbox3"}),                                   3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_KarthulAttack3",    both({H2, 1, 0, 0, 10, "KarthulHitbox3"}),                                 3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_ImvaraAttack3",     both({H4, 1, 10, 0, 10, "ImvaraHitbox3"}),                                 3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_NerithAttack3",     both({H2, 1, 0, 0, 10, "NerithHitbox3"}),                                  3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_GullanAttack3",     both({H2, 1, 0, 0, 10, "GullanHitbox3"}),                                  3, 10, 0.6, coin, no, false, kIdle},
    {"IAState_WendrelAttack3",    both({H2, 1, 0, 0, 10, "WendrelHitbox3"}),                                 3, 10, 0.6, coin, no, false, kIdle},
};

// A down attack ends a chain, so every row says never and returns to idle. Wendrel has no row of
// its own because it borrows Gullan's, as kHolds records; adding one here without a matching row
// in the game would fail the comparison of states.
constexpr Melee kDownRows[] = {
    {"IAState_Fighter1AttackDown",   both({H4, 1, 0, 0, 10, "Fighter1Form0Hitbox9"}),                        3, 10, 0.6, never, no, false, kIdle},
    {"IAState_Fighter2AttackDown",   byForm({H4, 1, 10, 0, 10, "Fighter2Form0Hitbox9"},
                                            {H4, 1, 10, 0, 10, "Fighter2Form1Hitbox9"}),                     3, 30, 0.6, never, no, false, kIdle},
    {"IAState_TorvikIxaAttackDown",  byForm({H4, 1, 10, 0, 10, "TorvikIxaHitbox9"},
                                            {H4, 1, 10, 0, 10, "TorvikIxa2Hitbox9"}),                        3, 30, 0.6, never, no, false, kIdle},
    {"IAState_LucraneAttackDown",    both({H4, 1, 0, 0, 10, "LucraneHitbox5"}),                              3, 10, 0.6, never, no, false, kIdle},
    {"IAState_DashelAttackDown",     both({H4, 1, 6, 0, 10, "DashelHitbox9"}),                               3, 10, 0.6, never, no, false, kIdle},
    {"IAState_QuenlarIxaAttackDown", both({H4, 1, 16, 0, 10, "QuenlarIxaHitbox9"}),                          3, 10, 0.6, never, no, false, kIdle},
    {"IAState_SelwykAttackDown",     both({H4, 1, 4, 0, 10, "SelwykHitbox9"}),                               3, 10, 0.6, never, no, false, kIdle},
    {"IAState_OrbecAttackDown",      both({H4, 1, 4, 0, 10, "OrbecHitbox9"}),                                3, 10, 0.6, never, no, false, kIdle},
    {"IAState_KarthulAttackDown",    both({H4, 1, 10, 5, 10, "KarthulHitbox9"}),                             3, 10, 0.6, never, no, false, kIdle},
    {"IAState_ImvaraAttackDown",     both({H4, 1, 10, 5, 10, "ImvaraHitbox4"}),                              3, 10, 0.6, never, no, false, kIdle},
    {"IAState_NerithAttackDown",     both({H4, 1, 0, 0, 10, "NerithHitbox9"}),                               3, 10, 0.6, never, no, false, kIdle},
    {"IAState_GullanAttackDown",     both({H4, 1, 0, 0, 10, "GullanHitbox4"}),                               3, 10, 0.6, never, no, false, kIdle},
};

// The last column places the fighter beside player one on the side given by the mirror scale. With
// side(40) and player one at x 800, scale 1 puts it at 840 and scale -1 at 760. Imvara's row names
// Nerith's shape, so shape and state names need not share a character.
constexpr Melee kHit4Rows[] = {
    // state                        hitting object, by form                                                 end T   drift goes  notes down  exit   placement
    {"IAState_Fighter1Attack4",   both({H4, 1, 10, 0, 10, "Fighter1Form0Hitbox4"}),                         3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_Fighter2Attack4",   byForm({H2, 1, 0, 0, 10, "Fighter2Form0Hitbox4"},
                                         {H4, 1, 10, 0, 10, "Fighter2Form1Hitbox4"}),                       4, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_TorvikIxaAttack4",  byForm({H4, 1, 17, 0, 12, "TorvikIxaHitbox4"},
                                         {H2, 1, 15, 0, 10, "TorvikIxa2Hitbox4"}),                          3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_LucraneAttack4",    both({H4, 1, 8, 4, 10, "LucraneHitbox4"}),                                3, 20, 0.6, coin, no, false, kIdle, side(35)},
    {"IAState_DashelAttack4",     both({H2, 1, 0, 0, 10, "DashelHitbox4"}),                                 3, 20, 0.6, coin, no, false, kIdle, side(35)},
    {"IAState_QuenlarIxaAttack4", both({H4, 1, 16, 0, 10, "QuenlarIxaHitbox4"}),                            3, 20, 0.6, coin, no, false, kIdle, side(35)},
    {"IAState_SelwykAttack4",     both({H4, 1, 10, 0, 10, "SelwykHitbox4"}),                                3, 20, 0.6, coin, no, false, kIdle, side(35)},
    {"IAState_OrbecAttack4",      both({H4, 1, 14, 5, 10, "OrbecHitbox4"}),                                 3, 20, 0.6, coin, no, false, kIdle, side(35)},
    {"IAState_KarthulAttack4",    both({H3, 1, 10, 5, 10, "KarthulHitbox4"}),                               3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_ImvaraAttack4",     both({H3, 1, 10, 5, 10, "NerithHitbox4"}),                                3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_NerithAttack4",     both({H3, 1, 10, 0, 10, "NerithHitbox4"}),                                3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_GullanAttack4",     both({H4, 1, 6, 0, 10, "GullanHitbox4"}),                                 3, 20, 0.6, coin, no, false, kIdle, side(40)},
    {"IAState_WendrelAttack4",    both({H3, 1, 16, 0, 10, "WendrelHitbox4"}),                               3, 20, 0.6, coin, no, false, kIdle, side(35)},
};

// Nothing follows hit 5, but the exits differ: some rows return to idle directly, others pass
// through EnemyState_Normal. Fighter1's extra 15 px is multiplied by the mirror scale: with player
// one at (800, 500), scale 1 gives (840, 515) and scale -1 gives (760, 485). The rows with over()
// are placed straight above player one instead of beside it.
constexpr Melee kHit5Rows[] = {
    {"IAState_Fighter1Attack5",   both({H3, 2, 10, 0, 10, "Fighter1Form0Hitbox4"}),                         3, 20, 0.6, never, no, false, kEnemy, sideThenBelow(40, 15)},
    {"IAState_Fighter2Attack5",   byForm({H2, 1, 10, 0, 10, "Fighter2Form0Hitbox5"},
                                         {H2, 1, 10, 0, 10, "Fighter2Form1Hitbox5"}),                       3, 20, 0.6, never, no, false, kEnemy, side(40)},
    {"IAState_TorvikIxaAttack5",  byForm({H2, 1, 10, 0, 10, "TorvikIxaHitbox5"},
                                         {H3, 1, 10, 0, 10, "TorvikIxa2Hitbox5"}),                          4, 20, 0.6, never, no, false, kEnemy, side(40)},
    {"IAState_LucraneAttack5",    both({H4, 1, 10, 0, 10, "LucraneHitbox5"}),                               3, 20, 0.6, never, no, false, kIdle,  side(35)},
    {"IAState_DashelAttack5",     both({H4, 2, 1, 0, 10, "DashelHitbox5"}),                                 4, 20, 0.6, never, no, false, kIdle,  side(40)},
    {"IAState_QuenlarIxaAttack5", both({H2, 2, 10, 0, 10, "QuenlarIxaHitbox5"}),                            3, 20, 0.6, never, no, false, kIdle,  side(40)},
    {"IAState_SelwykAttack5",     both({H3, 1, 10, 0, 10, "SelwykHitbox5"}),                                3, 20, 0.6, never, no, false, kIdle,  side(40)},
    {"IAState_OrbecAttack5",      both({H4, 1, 10, 0, 10, "OrbecHitbox5"}),                                 3, 20, 0.6, never, no, false, kIdle,  side(40)},
    {"IAState_RamselOrn4Attack5", both({H3, 2, 10, 0, 10, "Fighter1Form0Hitbox4"}),                         3, 20, 0.6, never, no, false, kEnemy, side(40)},
    {"IAState_KarthulAttack5",    both({H4, 1, 10, 0, 10, "NerithHitbox4"}),                                3, 20, 0.6, never, no, false, kEnemy, side(40)},
    {"IAState_ImvaraAttack5",     both({H4, 1, 10, 5, 10, "ImvaraHitbox5"}),                                3, 20, 0.6, never, no, false, kEnemy, side(40)},
    // The hitting object animates at the fighter's own rate.
    {"IAState_RamselTezAttack5",  byForm({H2, 1, 5, 0, 0, "RamselTezHitbox5"},
                                         {H4, 1, 5, 0, 0, "RamselWixHitbox5"}),                             3, 20, 0.6, never, no, false, kEnemy, side(35)},
    {"IAState_NerithAttack5",     both({H4, 1, 10, 5, 10, "NerithHitbox4"}),                                3, 20, 0.6, never, no, false, kEnemy, over(45)},
    {"IAState_GullanAttack5",     both({H4, 1, 0, 0, 10, "GullanHitbox4"}),                                 3, 20, 0.6, never, no, false, kEnemy, over(30)},
    {"IAState_WendrelAttack5",    both({H4, 1, 10, 0, 10, "WendrelHitbox4"}),                               3, 20, 0.6, never, no, false, kEnemy, over(30)},
};

// These rows share a 20-frame timer and go on by gap. Wendrel alone ends on image 4, which is 12
// steps instead of 9, so a fixed step count for air hit 1 would be wrong for it.
constexpr Melee kAir1Rows[] = {
    {"IAState_Fighter1AirAttack",   both({H1, 1, 10, 0, 10, "Fighter1Form0Hitbox6"}),                       3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_Fighter2AirAttack",   byForm({H1, 1, 1, 0, 10, "Fighter2Form0Hitbox6"},
                                           {H1, 1, 1, 0, 10, "Fighter2Form1Hitbox6"}),                      3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_TorvikIxaAirAttack",  byForm({H1, 1, 1, 0, 10, "TorvikIxaHitbox9"},
                                           {H1, 1, 1, 0, 10, "TorvikIxa2Hitbox9"}),                         3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_LucraneAirAttack",    both({H1, 1, 0, 0, 10, "GLucraneHitbox6"}),                             3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_DashelAirAttack",     both({H1, 1, 1, 0, 10, "DashelHitbox6"}),                               3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_QuenlarIxaAirAttack", both({H1, 1, 10, 0, 10, "QuenlarIxaHitbox6"}),                          3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_SelwykAirAttack",     both({H1, 1, 1, 0, 10, "SelwykHitbox6"}),                               3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_OrbecAirAttack",      both({H1, 1, 1, 0, 10, "OrbecHitbox6"}),                                3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_KarthulAirAttack",    both({H1, 1, 5, 0, 10, "KarthulHitbox6"}),                              3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_ImvaraAirAttack",     both({H1, 1, 10, 0, 10, "ImvaraHitbox6"}),                              3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_NerithAirAttack",     both({H1, 1, 5, 0, 10, "NerithHitbox6"}),                               3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_GullanAirAttack",     both({H1, 1, 0, 0, 10, "GullanHitbox6"}),                               3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_WendrelAirAttack",    both({H1, 1, 0, 0, 10, "WendrelHitbox6"}),                              4, 20, 0.6, gap, no, false, kIdle},
};

// The down column marks the six characters that can break off into the down attack: TorvikIxa,
// Lucrane, Dashel, QuenlarIxa, Selwyk and Orbec. QuenlarIxa is also the one row whose chain
// follows the flag, which is why it needs A3 as its noted press.
constexpr Melee kAir2Rows[] = {
    {"IAState_Fighter1AirAttack2",   both({H1, 1, 0, 0, 10, "Fighter1Form0Hitbox7"}),                      3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_Fighter2AirAttack2",   byForm({H1, 1, 0, 0, 10, "Fighter2Form0Hitbox7"},
                                            {H1, 1, 0, 0, 10, "Fighter2Form1Hitbox7"}),                     3, 20, 0.6, gap, no, false, kIdle},
    // Its hitting object animates at 19 images a second.
    {"IAState_TorvikIxaAirAttack2",  byForm({H1, 1, 0, 0, 19, "TorvikIxaHitbox7"},
                                            {H1, 1, 0, 0, 19, "TorvikIxa2Hitbox7"}),                        3, 20, 0.6, gap, no, down, kIdle},
    {"IAState_LucraneAirAttack2",    both({H1, 1, 0, 0, 10, "GLucraneHitbox7"}),                            3, 20, 0.6, gap, no, down, kIdle},
    {"IAState_PyndorAirAttack2",     both({H1, 1, 0, 0, 10, "Fighter1Form0Hitbox8"}),                       3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_DashelAirAttack2",     both({H1, 1, 0, 0, 10, "DashelHitbox7"}),                              3, 20, 0.6, gap, no, down, kIdle},
    // Goes on only on a press during the hit, else leaves through EnemyState_Normal.
    {"IAState_QuenlarIxaAirAttack2", both({H1, 1, 0, 0, 10, "QuenlarIxaHitbox7"}),                          3, 20, 0.6, flag, A3, down, kEnemy},
    {"IAState_SelwykAirAttack2",     both({H1, 1, 0, 0, 10, "SelwykHitbox7"}),                              3, 20, 0.6, gap, no, down, kIdle},
    {"IAState_OrbecAirAttack2",      both({H1, 1, 8, 0, 10, "OrbecHitbox7"}),                               3, 20, 0.6, gap, no, down, kIdle},
    {"IAState_KarthulAirAttack2",    both({H1, 1, 0, 0, 10, "KarthulHitbox7"}),                             3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_ImvaraAirAttack2",     both({H1, 1, 0, 0, 10, "ImvaraHitbox7"}),                              3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_NerithAirAttack2",     both({H1, 1, 0, 0, 10, "NerithHitbox7"}),                              3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_GullanAirAttack2",     both({H1, 1, 0, 0, 10, "GullanHitbox8"}),                              3, 20, 0.6, gap, no, false, kIdle},
    {"IAState_WendrelAirAttack2",    both({H1, 1, 0, 0, 10, "WendrelHitbox7"}),                             3, 20, 0.6, gap, no, false, kIdle},
};

// End of the air chain, so every row says never. Dashel and Karthul end on image 4, the others on
// image 3. Fighter2 and TorvikIxa keep timer 1 at 25 frames where the rest use 20.
constexpr Melee kAir3Rows[] = {
    {"IAState_Fighter1AirAttack3",   both({H2, 1, 0, 0, 10, "Fighter1Form0Hitbox8"}),                       3, 20, 0.6, never, no, false, kIdle},
    {"IAState_Fighter2AirAttack3",   byForm({H4, 1, 0, 0, 10, "Fighter2Form0Hitbox8"},
                                            {H4, 1, 0, 0, 10, "Fighter2Form1Hitbox8"}),                     3, 25, 0.6, never, no, false, kIdle},
    {"IAState_TorvikIxaAirAttack3",  byForm({H3, 1, 0, 0, 10, "TorvikIxaHitbox8"},
                                            {H3, 1, 0, 0, 10, "TorvikIxa2Hitbox8"}),                        3, 25, 0.6, never, no, false, kIdle},
    // The form decides the whole hitting object.
    {"IAState_LucraneAirAttack3",    byForm({H3, 2, 10, 0, 10, "LucraneHitbox8"},
                                            {H4, 1, 0, 0, 10, "LucraneHitbox5"}),                           3, 20, 0.6, never, no, false, kIdle},
    {"IAState_PyndorAirAttack3",     both({H2, 1, 10, 0, 10, "PyndorHitbox8"}),                             3, 20, 0.6, never, no, false, kIdle},
    {"IAState_DashelAirAttack3",     both({H2, 1, 0, 0, 10, "DashelHitbox8"}),                              4, 20, 0.6, never, no, false, kIdle},
    {"IAState_QuenlarIxaAirAttack3", both({H2, 1, 0, 0, 10, "QuenlarIxaHitbox8"}),                          3, 20, 0.6, never, no, false, kIdle},
    {"IAState_SelwykAirAttack3",     both({H3, 1, 8, 0, 10, "SelwykHitbox8"}),                              3, 20, 0.6, never, no, false, kIdle},
    {"IAState_OrbecAirAttack3",      both({H2, 1, 1, 0, 10, "OrbecHitbox8"}),                               3, 20, 0.6, never, no, false, kIdle},
    {"IAState_KarthulAirAttack3",    both({H2, 1, 0, 0, 10, "KarthulHitbox8"}),                             4, 20, 0.6, never, no, false, kIdle},
    {"IAState_ImvaraAirAttack3",     both({H2, 1, 0, 0, 10, "ImvaraHitbox8"}),                              3, 20, 0.6, never, no, false, kIdle},
    {"IAState_NerithAirAttack3",     both({H2, 1, 0, 0, 10, "NerithHitbox8"}),                              3, 20, 0.6, never, no, false, kIdle},
    {"IAState_GullanAirAttack3",     both({H2, 1, 0, 0, 10, "GullanHitbox8"}),                              3, 20, 0.6, never, no, false, kIdle},
    {"IAState_WendrelAirAttack3",    both({H4, 1, 0, 0, 10, "WendrelHitbox5"}),                             3, 20, 0.6, never, no, false, kIdle},
};

// Each pair reads from, then back to: with 4, 2 the pose runs up to image 4 and is put back to 2.
// Fighter2 and Nerith loop over different images in form 1, so testing a single form would not
// cover their rows. Characters without a row here borrow one through kHolds.
constexpr Charge kCharges[] = {
    // state                      loop form 0   loop form 1
    {"IAState_Fighter1Charge",   4, 2,         4, 2},
    {"IAState_Fighter2Charge",   4, 1,         5, 3},
    {"IAState_TorvikIxaCharge",  5, 3,         5, 3},
    {"IAState_LucraneCharge",    2, 0,         2, 0},
    {"IAState_KarthulCharge",    4, 1,         4, 1},
    {"IAState_NerithCharge",     3, 1,         4, 2},
    {"IAState_GullanCharge",     3, 1,         3, 1},
};

// Five rows serve seven characters: Pyndor uses Fighter1's and TorvikIxa uses Fighter2's. The
// image is the one on which the form changes and the ki is taken, so a transformation cut short
// before it has no effect on either.
constexpr Transform kTransforms[] = {
    // state                        completes on  ki
    {"IAState_Fighter1Transform",  12,           100},
    {"IAState_Fighter2Transform",  11,           100},
    {"IAState_LucraneTransform",   17,           100},
    {"IAState_RamselTezTransform", 28,           100},
    {"IAState_NerithTransform",    13,           100},
};

// What each character holds: its tag's moves, but where it holds another's.
struct Holds {
  // The fighter whose slots are described; the test enters a fight with this number and reads the
  // slots from the living fighter.
  FighterNumber who;
  std::string_view tag;  // the combo slots hold IAState_ + tag + move ...
  // Room for two exceptions, the largest number a character here needs (Pyndor). A third would
  // need a longer array.
  std::array<std::pair<Slot, std::string_view>, 2> but;  // ... but these
  std::string_view charge, transform;
};
// Fills the places in `but` that a character does not need, as the array has two places whether or
// not there are exceptions.
constexpr std::pair<Slot, std::string_view> kOwn{Slot::charge, ""};
namespace n = fighter_numbers;
// One row for each of the sixteen opponents. Pyndor, RamselOrn4 and RamselTez carry the tag
// Fighter1 because most of their combo slots hold its states; the exceptions name what is their
// own. Wendrel is the reverse case: its own tag, with one borrowed down attack.
constexpr Holds kHolds[] = {
    {n::objIAFighter1,   "Fighter1",   {kOwn, kOwn}, "IAState_Fighter1Charge",  "IAState_Fighter1Transform"},
    {n::objIAFighter2,   "Fighter2",   {kOwn, kOwn}, "IAState_Fighter2Charge",  "IAState_Fighter2Transform"},
    {n::objIATorvikIxa,  "TorvikIxa",  {kOwn, kOwn}, "IAState_TorvikIxaCharge", "IAState_Fighter2Transform"},
    {n::objIALucrane,    "Lucrane",    {kOwn, kOwn}, "IAState_LucraneCharge",   "IAState_LucraneTransform"},
    {n::objIAPyndor,     "Fighter1",   {{{Slot::airattack2, "IAState_PyndorAirAttack2"}, {Slot::airattack3, "IAState_PyndorAirAttack3"}}},
                                                     "IAState_Fighter1Charge",  "IAState_Fighter1Transform"},
    {n::objIADashel,     "Dashel",     {kOwn, kOwn}, "IAState_Fighter1Charge",  ""},
    {n::objIAQuenlarIxa, "QuenlarIxa", {kOwn, kOwn}, "IAState_Fighter1Charge",  ""},
    {n::objIASelwyk,     "Selwyk",     {kOwn, kOwn}, "IAState_Fighter1Charge",  ""},
    {n::objIAOrbec,      "Orbec",      {kOwn, kOwn}, "IAState_LucraneCharge",   ""},
    {n::objIARamselOrn4, "Fighter1",   {{{Slot::attack5, "IAState_RamselOrn4Attack5"}, kOwn}},
                                                     "IAState_Fighter1Charge",  ""},
    {n::objIAKarthul,    "Karthul",    {kOwn, kOwn}, "IAState_KarthulCharge",   ""},
    {n::objIAImvara,     "Imvara",     {kOwn, kOwn}, "IAState_KarthulCharge",   ""},
    {n::objIARamselTez,  "Fighter1",   {{{Slot::attack5, "IAState_RamselTezAttack5"}, kOwn}},
                                                     "IAState_Fighter1Charge",  "IAState_RamselTezTransform"},
    {n::objIANerith,     "Nerith",     {kOwn, kOwn}, "IAState_NerithCharge",    "IAState_NerithTransform"},
    {n::objIAGullan,     "Gullan",     {kOwn, kOwn}, "IAState_GullanCharge",    ""},
    {n::objIAWendrel,    "Wendrel",    {{{Slot::attackdown, "IAState_GullanAttackDown"}, kOwn}},
                                                     "IAState_GullanCharge",    ""},
};
// clang-format on

struct Table {
  // Points at a constant with static lifetime, as `rows` does, so a Table owns nothing and can be
  // copied freely.
  const Family* family;
  std::span<const Melee> rows;
  // A pointer to a member of SideTables, not to a table: it is applied to opponents::moveTables()
  // when a test runs, so the written rows and the game's rows of one hit stay paired.
  moves::MeleeTable code;
};
// In the order of the combo slots.
const Table kTables[] = {
    {&kHit1, kHit1Rows, &moves::SideTables::hit1},       {&kHit2, kHit2Rows, &moves::SideTables::hit2},
    {&kHit3, kHit3Rows, &moves::SideTables::hit3},       {&kHit4, kHit4Rows, &moves::SideTables::hit4},
    {&kHit5, kHit5Rows, &moves::SideTables::hit5},       {&kDown, kDownRows, &moves::SideTables::downAttack},
    {&kAir1, kAir1Rows, &moves::SideTables::airHit1},    {&kAir2, kAir2Rows, &moves::SideTables::airHit2},
    {&kAir3, kAir3Rows, &moves::SideTables::airHit3},
};

// Name endings by slot number, joined to a character's tag. They must stay in the slot order, or
// meantFor() would build the name of a different move.
constexpr std::string_view kComboMoves[] = {"Attack",     "Attack2",   "Attack3",    "Attack4",   "Attack5",
                                            "AttackDown", "AirAttack", "AirAttack2", "AirAttack3"};

// The state a character's slot is meant to hold.
std::string meantFor(const Holds& h, Slot s) {
  // Exceptions are tried before the general rule. For Wendrel's down attack this returns
  // IAState_GullanAttackDown, where the tag alone would give the name of a state that has no
  // written row. Entries that carry no state name are passed over.
  for (const auto& [slot, state] : h.but)
    if (!state.empty() && slot == s) return std::string(state);
  // Charge and transformation have to be answered before the last line, because they are not combo
  // slots and have no entry in kComboMoves.
  if (s == Slot::charge) return std::string(h.charge);
  if (s == Slot::transform) return std::string(h.transform);
  // Puts the name together from its parts: tag Wendrel and slot attack3 give
  // IAState_WendrelAttack3. The index is not checked, so only the nine combo slots may come this
  // far.
  return "IAState_" + std::string(h.tag) + std::string(kComboMoves[static_cast<std::size_t>(s)]);
}

// The family and written row of a combo slot's state.
std::pair<const Family*, const Melee*> writtenFor(Slot s, std::string_view state) {
  // As in meantFor(), the slot must be a combo slot. The family is found for any of them, but the
  // row is nullptr when nothing is written for the state, which the caller has to test.
  const Table& t = kTables[static_cast<std::size_t>(s)];
  return {t.family, expected::find(t.rows, state)};
}

}  // namespace written

// ------------------------------------------------------------------ the tables

TEST(OpponentMoveTables, EveryRowIsAsWritten) {
  // Each table goes through two checks. The sets of states are compared first; after that the rows
  // present on both sides are compared field by field.
  for (const written::Table& t : written::kTables) {
    SCOPED_TRACE(t.family->name);
    // Reports states found on one side only. This is why the loop below can pass quietly over a
    // row without a written partner: it has already been reported here.
    expectSameStates(t.family->name, opponents::moveTables().*t.code, t.rows);
    for (const MeleeRow& row : opponents::moveTables().*t.code)
      if (const expected::Melee* want = expected::find(t.rows, row.state))
        expected::expectRow(row, *t.family, *want, opponents::kOpponentRules);
  }
  // Charges and transformations have row types of their own, so they cannot be entries of kTables
  // and get the same two checks separately.
  expectSameStates("charges", opponents::moveTables().charges, written::kCharges);
  for (const ChargeRow& row : opponents::moveTables().charges)
    if (const expected::Charge* want = expected::find(written::kCharges, row.state))
      expected::expectRow(row, *want, opponents::kOpponentRules);
  expectSameStates("transformations", opponents::moveTables().transforms, written::kTransforms);
  for (const TransformRow& row : opponents::moveTables().transforms)
    if (const expected::Transform* want = expected::find(written::kTransforms, row.state))
      expected::expectRow(row, *want, opponents::kOpponentRules);
}

// Every shape sprite and sound the rows name is in the game's art, listed by name if not.
TEST(OpponentMoveTables, EveryNameTheTablesUseExists) {
  // A bare engine with just the art installed is enough to look up names, so this test needs
  // neither the fixture nor a fight.
  eng::Engine engine;
  art::installArt(engine);
  std::vector<std::string_view> missing;
  // Shared by the nine melee tables, because a state is looked up by its name: the same name in
  // two tables would be ambiguous. insert() returns false in `second` for a name already seen.
  std::set<std::string_view> names;
  for (const MeleeRow* row : moves::allMeleeRows(opponents::moveTables())) {
    EXPECT_TRUE(names.insert(row->state).second) << row->state << " has two rows";
    // Goes through the strikes of both forms, so a shape that appears in the second form alone is
    // looked up as well. `missing` is a plain list, and a name used several times is listed once
    // per use.
    for (const moves::Strike& s : row->strike)
      if (!engine.sprites().find(s.shape).valid()) missing.push_back(s.shape);
  }
  // The dash and transformation sounds belong to the side's rules, not to a row, so the loop over
  // rows would not reach them.
  for (std::string_view sound : {opponents::kOpponentRules.dashSound, opponents::kOpponentRules.transformSound})
    if (!engine.sounds().find(sound).valid()) missing.push_back(sound);
  // Collecting the names into one string makes a single failure show the whole list, instead of
  // stopping at the first.
  std::string list;
  for (std::string_view name : missing) {
    list += ' ';
    list += name;
  }
  EXPECT_EQ(list, "") << "names the art lacks";
}

// Each slot holds the very state its character is meant to hold, shared ones included.
TEST_F(OpponentMoves, EverySlotHoldsItsCharactersState) {
  // The names are worked out from kHolds and turned into state handles, then compared with what
  // the fighter really holds after its set-up in a fight. This catches a slot filled with another
  // character's move even when that move's own row is right.
  for (const written::Holds& h : written::kHolds) {
    SCOPED_TRACE(fighterTypeName(h.who));
    enter(h.who);
    for (Slot s : kComboSlots) EXPECT_EQ(slotOf(ia(), s), opponentMove(written::meantFor(h, s))) << slotName(s);
    EXPECT_EQ(ia().charge, opponentMove(h.charge));
    // Characters without a transformation are held to an unset slot, so one given to them by
    // mistake fails here too.
    if (!h.transform.empty()) {
      EXPECT_EQ(ia().transform, opponentMove(h.transform));
    } else {
      EXPECT_FALSE(ia().transform.isSet());
    }
  }
}

// An unfilled slot is accepted only if its name contains "special"; a combo, charge or
// transformation slot left out by mistake is reported by name.
TEST_F(OpponentMoves, OnlyTheSpecialSlotsStayEmpty) {
  for (const std::string& slot : unfilledMoveSlots())
    EXPECT_NE(slot.find("special"), std::string::npos) << slot;
  // Shared states are the very same handle.
  enter(n::objIARamselOrn4);
  // RamselOrn4 is the example because it mixes both cases: its first hit and charge are
  // Fighter1's, while its hit 5 is its own.
  const ComputerOpponent& ramsel = ia();
  EXPECT_EQ(ramsel.attack, opponentMove("IAState_Fighter1Attack"));
  EXPECT_EQ(ramsel.attack5, opponentMove("IAState_RamselOrn4Attack5"));
  EXPECT_EQ(ramsel.charge, opponentMove("IAState_Fighter1Charge"));
}

// Each hit of each character in each form, run against its written row: its
// entry values, the hold on player one, its hitting object on its hit image,
// its end and exit on its end image.
TEST_F(OpponentMoves, EveryMeleeRowStrikesOnItsImageAndEndsOnItsEndImage) {
  // The widest test here: each character, each of its forms, each of the nine combo slots. The
  // traces name the character, and a failed ASSERT ends the whole test, so later characters are
  // then not run.
  for (const OpponentRow& r : opponentRoster()) {
    SCOPED_TRACE(r.name);
    enter(r.number);
    // The dash-ins put the opponent right beside or above player one, where their hits would
    // otherwise connect and disturb the course of the move being measured.
    noHeroBody();
    // formMax is the highest form number, so 0 means a single pass. The written rows hold two
    // forms, so the number may not go above 1 without widening them.
    for (int form = 0; form <= r.formMax; ++form) {
      for (Slot s : kComboSlots) {
        // The state is taken from the fighter itself and its row found by that state's name. A
        // borrowed move is therefore checked against the row of the move it really is, in each
        // character that holds it.
        const StateRef st = slotOf(ia(), s);
        const auto [family, want] = written::writtenFor(s, st.name());
        ASSERT_NE(want, nullptr) << slotName(s) << " holds " << st << ", written nowhere";
        const double y = hangsInAir(s) ? kAirY : groundY;
        // Player one is put at the same height as the opponent, so the distance between them is
        // purely horizontal when the move begins.
        heroAt(kHeroX, y);
        start(st, 1100, y, form);
        expected::runMelee(runner, ia(), hero(), *family, *want, form);
      }
    }
  }
}

// Runs the charge in each form of each character, borrowed charges included, with one written row
// supplying both loops.
TEST_F(OpponentMoves, EveryChargeLoopsAndGainsInTheFightView) {
  for (const OpponentRow& r : opponentRoster()) {
    SCOPED_TRACE(r.name);
    enter(r.number);
    noHeroBody();
    heroAt(kHeroX, groundY);
    for (int form = 0; form <= r.formMax; ++form) {
      const expected::Charge* want = expected::find(written::kCharges, ia().charge.name());
      ASSERT_NE(want, nullptr) << ia().charge;
      SCOPED_TRACE(::testing::Message() << want->state << " form " << form);
      // Started in the air so that the hovering can be seen: on the ground a charge that let the
      // fighter fall would look the same.
      start(ia().charge, 1100, kAirY, form);
      // Picks the loop of the form being run: Fighter2 is expected to go from 4 back to 1 in form
      // 0 and from 5 back to 3 in form 1. The last argument is the gain, 1 ki a frame.
      expected::runCharge(runner, ia(), form == 0 ? want->from0 : want->from1, form == 0 ? want->to0 : want->to1, 1);
    }
  }
}

TEST_F(OpponentMoves, EveryTransformationCompletesOnItsImage) {
  for (const OpponentRow& r : opponentRoster()) {
    // A highest form of 0 means there is nothing to change into. Such a character's transformation
    // slot is unset, and looking up a written row for it would fail.
    if (r.formMax == 0) continue;
    SCOPED_TRACE(r.name);
    enter(r.number);
    noHeroBody();
    heroAt(kHeroX, groundY);
    const expected::Transform* want = expected::find(written::kTransforms, ia().transform.name());
    ASSERT_NE(want, nullptr) << ia().transform;
    // The form argument is left at its default, 0, since the change of form can only be seen when
    // starting from the first one.
    start(ia().transform, 1100, groundY);
    expected::runTransform(runner, ia(), want->completeAt, want->cost, "IAState_Normal");
  }
}

// Every pose these moves wait on has an image beyond the last one waited for.
TEST_F(OpponentMoves, EveryPoseHasTheImagesItsMoveWaitsFor) {
  // One fight is enough to have the engine with its art; the poses and planned moves of the other
  // characters are read from the roster, not from a living fighter.
  enter(n::objIAFighter1);
  for (const OpponentRow& r : opponentRoster()) {
    const auto& plan = plannedSlots(r);
    for (int form = 0; form <= r.formMax; ++form) {
      // Poses are looked up per form, as the same action may be drawn by another sprite in form 1.
      // ASSERT is needed here because the optional is dereferenced below.
      const std::optional<PoseSpecTable> poses = poseSpecs(r, form);
      ASSERT_TRUE(poses) << r.name;
      // Compares a pose's image count with the highest image a move waits for. Poses that name no
      // sprite are passed over.
      auto check = [&](Action a, double waitsFor, std::string_view state) {
        const std::string& sprite = (*poses)[static_cast<std::size_t>(actionCode(a))].sprite;
        if (sprite.empty()) return;
        const int images = engine().sprites().get(engine().sprites().require(sprite)).imageCount;
        // Strictly greater because images count from 0: waiting for image 3 takes at least four of
        // them. With exactly three the animation would never show image 3 and the move could not
        // end.
        EXPECT_GT(images, waitsFor) << r.name << " form " << form << " " << state << ": " << sprite;
      };
      for (int s = 0; s < kSlotCount; ++s) {
        // Works from the planned state names, so borrowed moves are checked against the poses of
        // the character that borrows them, whose sprites may have fewer images.
        const StateRef st = opponentMove(plan[static_cast<std::size_t>(s)]);
        if (const MeleeRow* row = meleeRow(st)) {
          // An object due after the end image would never be made, since the move would be over
          // before its image came.
          EXPECT_LE(moves::strikeFor(*row, form).image, row->endImage) << row->state;
          check(row->move->action, row->endImage, row->state);
        } else if (st.fn() == &moves::runCharge) {
          // The image a loop goes back from is the highest one the charge needs; the one it
          // returns to lies below it.
          check(Action::Charge, moves::loopFor(*st.row<ChargeRow>(), form).from, st.name());
        } else if (st.fn() == &moves::runTransform && form == 0) {
          // Tested for form 0 alone, the form a transformation begins in.
          check(Action::Transform, st.row<TransformRow>()->completeAt, st.name());
        }
      }
    }
  }
}

// ------------------------------------------------------------------ chain rules

// Hits 1 and 2 and air hits 1 and 2 go on only while the gap is below 10 px.
TEST_F(OpponentMoves, GapChainsGoOnOnlyBelowTenPixels) {
  // One end of a hit at a chosen gap. Each chain is tried at 10, which must not go on, and below
  // it, which must; the pair at 10 and 9.5 fixes the limit as strictly less than 10.
  struct Case {
    Slot slot;
    Slot next;
    double gap;
    bool chains;
  };
  const Case cases[] = {
      {Slot::attack, Slot::attack2, 10, false},       {Slot::attack, Slot::attack2, 9.5, true},
      {Slot::attack2, Slot::attack3, 10, false},      {Slot::attack2, Slot::attack3, 9.5, true},
      {Slot::airattack, Slot::airattack2, 10, false}, {Slot::airattack, Slot::airattack2, 9.5, true},
      {Slot::airattack2, Slot::airattack3, 10, false}, {Slot::airattack2, Slot::airattack3, 0, true},
  };
  enter(n::objIAFighter1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << slotName(c.slot) << " at gap " << c.gap);
    const bool air = c.slot == Slot::airattack || c.slot == Slot::airattack2;
    const double y = air ? kAirY : groundY;
    // Closer than kHeroX and with its body kept, because the gap is measured between the two
    // bodies.
    heroAt(1000, y);
    start(slotOf(ia(), c.slot), 1100, y);
    // Fighter1's hits end on image 3, so this is 9. Rounding keeps a tiny error in the product
    // from cutting it to 8.
    const int endFrame = static_cast<int>(std::lround(meleeRow(ia().state)->endImage * kFramesPerImage));
    for (int frame = 0; frame < endFrame; ++frame) runner.step();
    // After those nine steps the move must still be running; the tenth step decides. If it had
    // ended earlier, the gap set below would come too late to matter.
    ASSERT_EQ(ia().state, slotOf(ia(), c.slot));
    // Removes the object of the hit, which might otherwise strike player one when it is moved
    // close, changing its place or the opponent's state before the decision.
    engine().destroyAll(hittingRoot(Side::Opponent));
    ia().xspeed = 0;  // no drift on the end frame
    // Set just before the deciding step, as the drift has been changing the distance. With player
    // one on the left, a gap of 30 and a wanted 9.5, the correction is (9.5 - 30) x -1, so it
    // moves 20.5 px right, toward the opponent.
    setGap(c.gap);
    runner.step();
    EXPECT_EQ(ia().state, c.chains ? slotOf(ia(), c.next) : states::IAState_Normal);
  }
}

// A press during hit 1 of a character that notes it sets the flag; the gap still decides.
TEST_F(OpponentMoves, AnAttackPressIsNotedButTheGapDecides) {
  // Fighter2's hit 1 is one of those with a noted press, and it goes on by gap, so both rules can
  // be seen in one move.
  enter(n::objIAFighter2);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().attack, 1100, groundY);
  // Lets the move make its entry before the key goes down, so the press falls inside the hit and
  // not on its first frame.
  runner.step();
  runner.keyDown(eng::Key::J);
  runner.step();
  runner.keyUp(eng::Key::J);
  runner.step();
  EXPECT_TRUE(ia().canAttack2);
  // Three steps are spent and the end is due on the tenth, so ten more are plenty; the limit keeps
  // a move that never ends from hanging the test.
  for (int k = 0; k < 10 && ia().state == ia().attack; ++k) runner.step();
  // The flag is up, yet the opponent returns to idle: with player one about 300 px away the gap
  // rule refuses the chain.
  EXPECT_EQ(ia().state, states::IAState_Normal);
}

// QuenlarIxa's air hit 2 goes on to air hit 3 only after an attack press, and
// otherwise ends through EnemyState_Normal, whatever the gap.
TEST_F(OpponentMoves, QuenlarIxaAirHit2GoesOnOnlyAfterAPress) {
  // Both cases run with the fighters on the same spot. A gap of 0 would satisfy any gap rule, so
  // the case without a press shows that the flag alone decides.
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "not pressed");
    enter(n::objIAQuenlarIxa);
    heroAt(1100, kAirY);  // right on the opponent: gap 0
    start(ia().airattack2, 1100, kAirY);
    runner.step();
    if (pressed) {
      runner.keyDown(eng::Key::J);
      runner.step();
      runner.keyUp(eng::Key::J);
    }
    // The end is due on the tenth step in either case; the limit leaves some room and stops a move
    // that does not end.
    for (int k = 0; k < 12 && ia().state == ia().airattack2; ++k) runner.step();
    if (pressed) {
      EXPECT_EQ(ia().state, ia().airattack3);
    } else {
      // This exit is a stop on the way: one step later it has handed over to the computer side's
      // own idle state.
      EXPECT_EQ(ia().state, states::EnemyState_Normal);
      runner.step();
      EXPECT_EQ(ia().state, states::IAState_Normal);
    }
  }
}

// Down held with an attack press turns air hit 2 into the down attack, for
// the six characters with that branch only.
TEST_F(OpponentMoves, DownWithAttackTurnsAirHit2IntoTheDownAttack) {
  // TorvikIxa and Orbec stand for the characters with the branch, Nerith for those without it,
  // whose air hit 2 must ignore the same keys.
  for (FighterNumber num : {n::objIATorvikIxa, n::objIAOrbec, n::objIANerith}) {
    const bool branch = num != n::objIANerith;
    SCOPED_TRACE(fighterTypeName(num));
    enter(num);
    noHeroBody();
    heroAt(kHeroX, kAirY);
    start(ia().airattack2, 1100, kAirY);
    runner.step();
    runner.keyDown(eng::Key::Down);
    runner.step();
    EXPECT_EQ(ia().state, ia().airattack2);  // down alone does nothing
    // Down is still held here, so this is the first step on which both conditions are met. It is
    // the fourth step of a move that ends on its tenth, so a change of state cannot be mistaken
    // for the ordinary end.
    runner.keyDown(eng::Key::J);
    runner.step();
    EXPECT_EQ(ia().state, branch ? ia().attackdown : ia().airattack2);
    // The same runner serves the next character, which would otherwise begin its move with both
    // keys already held.
    runner.keyUp(eng::Key::J);
    runner.keyUp(eng::Key::Down);
  }
}

// Hit 3 and hit 4 toss a fair coin each time they end.
TEST_F(OpponentMoves, TheCoinTossesOfHits3And4AreEven) {
  // Fighter1 stands for the rest, as hits 3 and 4 go on by coin in each written row.
  enter(n::objIAFighter1);
  noHeroBody();
  heroAt(kHeroX, groundY);
  constexpr int kTrials = 2000;
  for (Slot s : {Slot::attack3, Slot::attack4}) {
    SCOPED_TRACE(slotName(s));
    const StateRef st = slotOf(ia(), s);
    // The next slot is read through the row's member pointer, so the test follows the table and
    // does not repeat which hit comes after which.
    const StateRef next = ia().*meleeRow(st)->move->chainTo;
    int heads = 0, changes = 0;
    bool last = false;
    for (int t = 0; t < kTrials; ++t) {
      start(st, 1100, groundY);
      // Already in its pose and at its end image: the move ends on this frame.
      ia().action = meleeRow(st)->move->action;
      ia().setImage(meleeRow(st)->endImage);
      runner.step();
      // Stops at the first trial that leads anywhere else; a move still running would mean that
      // setting pose and image did not bring it to its end.
      ASSERT_TRUE(ia().state == next || ia().state == states::IAState_Normal) << ia().state;
      const bool head = ia().state == next;
      heads += head;
      // Counts how often two neighbouring tosses differ. The number of heads alone would accept a
      // coin that strictly alternates: 1000 heads in 2000, but 1999 changes.
      if (t > 0 && head != last) ++changes;
      last = head;
    }
    // Five standard deviations (22.4) either side of one half.
    EXPECT_NEAR(heads, kTrials / 2, 112);
    // 2000 tosses have 1999 neighbouring pairs, so about 999 changes are expected, with
    // practically the same spread as the heads.
    EXPECT_NEAR(changes, (kTrials - 1) / 2, 112);
  }
}

// ------------------------------------------------------------------ dash-ins

// While the first two images play, player one's speeds are zeroed after its own step ran.
TEST_F(OpponentMoves, ADashInHoldsPlayerOneForItsFirstTwoImages) {
  // Gullan's hit 5 is also one of those placed above player one, so one run checks both the hold
  // and the facing.
  enter(n::objIAGullan);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().attack5, 1100, groundY);
  int held = 0;
  // Nine steps cover three images, which leaves three steps after the hold during which player one
  // must keep its speed.
  for (int frame = 0; frame < 9; ++frame) {
    // A fresh speed before each step serves as a marker: reading 0 afterwards means this very step
    // took it away, not an earlier one.
    hero().xspeed = 7;
    runner.step();
    if (hero().xspeed == 0) {
      ++held;
      // The small allowance absorbs rounding from adding up the image speed step by step.
      EXPECT_LT(ia().image(), 2 + 1e-6);
    }
  }
  // Two images at 3 steps each give 6. Together with the check on the image number this fixes both
  // the length and the place of the hold.
  EXPECT_EQ(held, 2 * kFramesPerImage);
  // Above placement: straight over player one, facing left.
  EXPECT_EQ(ia().facing, -1);
}

// Tests the fighter at its own position; any contact with an objPared there means it is stuck
// inside a wall or the floor.
bool overlapsWalls(const Fighter& f) { return f.engine().placeMeeting(f, f.x, f.y, eng::typeOf<objPared>()) != nullptr; }

// A placement into a wall or the floor moves to the nearest free place toward
// the room's inside and above the floor.
TEST_F(OpponentMoves, DashInPlacementsStayClearOfWallsAndFloor) {
  // One placement that would end up inside something solid, described by where player one stands
  // and the side the opponent is sent to.
  struct Case {
    const char* what;
    double heroX;
    double scale;  // the side the placement takes
    Slot slot;
    double wallDir;  // where the wall lies: -1 left, +1 right, 0 none
  };
  // The inner edges of the side walls, where free space begins.
  const double leftFace = kWallThickness;
  const double rightFace = kFightRoomW - kWallThickness;
  // Player one stands 10 px from a wall and hit 4 asks for 40 px beyond it, which would be 30 px
  // inside the wall. Hit 5 adds 15 px downward, which is into the floor. The last case does both,
  // so each direction has to be corrected without spoiling the other.
  const Case cases[] = {
      {"left wall", leftFace + 10, -1, Slot::attack4, -1},
      {"right wall", rightFace - 10, 1, Slot::attack4, 1},
      {"floor", 900, 1, Slot::attack5, 0},
      {"right wall and floor", rightFace - 10, 1, Slot::attack5, 1},
  };
  enter(n::objIAFighter1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heroAt(c.heroX, groundY);
    start(slotOf(ia(), c.slot), 900, groundY);
    // Has to come after start(), which resets the scale to 1; it chooses the side of player one on
    // which the dash-in lands.
    ia().xscale = c.scale;
    runner.step();
    ComputerOpponent& f = ia();
    EXPECT_FALSE(overlapsWalls(f));
    if (c.wallDir != 0) {
      // Being free of the wall is not enough: one pixel further must touch it, which shows the
      // fighter was moved back no more than needed.
      EXPECT_NE(engine().placeMeeting(f, f.x + c.wallDir, f.y, eng::typeOf<objPared>()), nullptr);
      // Less than the full 40 px from player one, so the correction went toward the inside of the
      // room.
      EXPECT_LT(std::abs(f.x - c.heroX), 40);
    } else {
      // With no wall in the way the sideways distance must be untouched: 900 + 40 = 940, even
      // though the height is corrected.
      EXPECT_DOUBLE_EQ(f.x, c.heroX + 40);
    }
    if (c.slot == Slot::attack5) {
      // 15 px below player one would be inside the floor: it stands on it instead.
      EXPECT_NE(engine().placeMeeting(f, f.x, f.y + 1, eng::typeOf<objPared>()), nullptr);
      EXPECT_LT(f.y, groundY + 15);
    }
  }
}

// ------------------------------------------------------------------ charge

TEST_F(OpponentMoves, AChargeGainsAndLoopsOnlyInTheFightView) {
  // The same charge is run for 20 steps in each of two camera modes, so the view is the one thing
  // that can explain the difference in ki and looping.
  enter(n::objIAFighter1);
  noHeroBody();
  heroAt(kHeroX, groundY);
  // Taken from the game's row, not from the written one: this test is about when the loop applies,
  // while the values are checked elsewhere.
  const moves::ChargeLoop loop = moves::loopFor(*ia().charge.row<ChargeRow>(), 0);
  start(ia().charge, 1100, groundY);
  ia().ki = 10;
  setCameraMode(engine(), CameraMode::FollowPlayerOne);
  double highest = 0;
  for (int k = 0; k < 20; ++k) {
    runner.step();
    highest = std::max(highest, ia().image());
  }
  EXPECT_DOUBLE_EQ(ia().ki, 10);
  EXPECT_GT(highest, loop.from + ia().imageSpeed + 1e-6);  // the pose plays on past the loop
  setCameraMode(engine(), CameraMode::Fight);
  // The pose has run on past the loop by now. Starting again at image 0 lets the second half
  // approach the loop from below.
  ia().setImage(0);
  for (int k = 0; k < 20; ++k) {
    runner.step();
    // The image may pass the loop's upper end by up to one step's advance before it is put back,
    // so the limit is that end plus one imageSpeed.
    EXPECT_LT(ia().image(), loop.from + ia().imageSpeed + 1e-6);
  }
  // 10 ki kept from the first half plus 20 steps at 1 each.
  EXPECT_DOUBLE_EQ(ia().ki, 30);
}

// The decision's charge from ki 0 lasts 30 frames and ends at exactly 30;
// near the cap the step's clamp brings an overshoot back to 300.
TEST_F(OpponentMoves, ADecidedChargeFromZeroEndsAtThirty) {
  enter(n::objIAFighter1);
  placeFar();
  // The decision is made at random, so it is asked for again until a charge is chosen. Each try
  // begins from idle with ki 0 and a timer that runs out on the next step; the ASSERT after the
  // loop reports the case where none came up.
  for (int tries = 0; tries < 40; ++tries) {
    start(states::IAState_Normal, ia().x, groundY);
    ia().ki = 0;
    ia().setTimer(kDecision, 1);
    runner.step();
    if (ia().state == ia().charge) break;
  }
  ASSERT_EQ(ia().state, ia().charge);
  // The step on which the decision fell counts as the first, so a total of 31 means 30 more steps
  // until the state changed. The limit of 100 ends the loop if the charge never stops.
  int frames = 1;
  while (ia().state == ia().charge && frames < 100) {
    runner.step();
    ++frames;
  }
  EXPECT_EQ(frames, 31);  // 30 frames of charge, then idle
  EXPECT_DOUBLE_EQ(ia().ki, 30);

  start(ia().charge, ia().x, groundY);
  // Half a point under the cap, so that a gain of 1 passes it. The first step leaves 300.5
  // standing and the second brings it down to 300; a test that looked after one step would see a
  // value above the cap.
  ia().ki = 299.5;
  runner.step();
  EXPECT_DOUBLE_EQ(ia().ki, 300.5);
  runner.step();
  EXPECT_DOUBLE_EQ(ia().ki, 300);
}

// ------------------------------------------------------------------ transformation

TEST_F(OpponentMoves, ATransformationCutByAHitChangesNothing) {
  // Lucrane completes on image 17, which leaves ample time to strike it in the middle.
  enter(n::objIALucrane);
  heroAt(kHeroX, groundY);
  start(ia().transform, 1100, groundY);
  ia().ki = 150;
  for (int k = 0; k < 10; ++k) runner.step();
  // Makes sure the blow below lands during the transformation, with the close-up on; otherwise the
  // checks after it would prove nothing.
  ASSERT_EQ(ia().state, ia().transform);
  ASSERT_EQ(cameraMode(engine()), CameraMode::FollowOpponent);
  // A kind that a close-up does not take out of play.
  createHitbox(engine(), HitKind::objHitbox4, ia().x, ia().y, engine().sprites().require("Fighter1Form0Hitbox1"),
               1.0 / 3, -1);
  // The hitting object was made right on the opponent, so contact comes on this step.
  runner.step();
  EXPECT_EQ(ia().state, states::EnemyState_Damage3);
  // The hit has to undo the close-up as well, or the camera would stay on the opponent with the
  // transformation gone.
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
  EXPECT_EQ(ia().form, 0);
  // Had the cost of 100 been taken from 150, ki would be near 50.
  EXPECT_GT(ia().ki, 149);  // the hit's gain, no cost
  // Watches for another 60 steps, in case the completion was merely delayed: neither its sound nor
  // the new form may turn up later.
  for (int k = 0; k < 60; ++k) {
    runner.step();
    EXPECT_EQ(started("Player2soundChargeBlueFenn"), 0);
  }
  EXPECT_EQ(ia().form, 0);
}

// Timer 2 running out during a transformation (a recovery still pending when
// a decision chose it) leaves it running to its end.
TEST_F(OpponentMoves, TimerTwoSparesATransformation) {
  enter(n::objIANerith);
  noHeroBody();
  heroAt(kHeroX, groundY);
  start(ia().transform, 1100, groundY);
  // Above the cost of 100 that Nerith's written row gives.
  ia().ki = 120;
  // Set after start(), which clears this timer. At 5 it runs out within the ten steps below, while
  // the transformation is still going on.
  ia().setTimer(kHurt, 5);
  for (int k = 0; k < 10; ++k) runner.step();
  EXPECT_EQ(ia().state, ia().transform);
  // Runs on to the real end, since surviving the timer is only half of it: form 1, the idle state
  // and the fight view must follow as usual. The limit stops a transformation that never
  // completes.
  for (int k = 0; k < 100 && ia().state == ia().transform; ++k) runner.step();
  EXPECT_EQ(ia().state, states::IAState_Normal);
  EXPECT_EQ(ia().form, 1);
  EXPECT_EQ(cameraMode(engine()), CameraMode::Fight);
}

}  // namespace
}  // namespace duel::testing
