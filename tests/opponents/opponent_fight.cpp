#include "tests/opponents/opponent_fight.h"

namespace duel::testing {

namespace {

template <int S>
void StandIn(Fighter& f) {
  // Each instantiation counts in its own static, which keeps the bodies different, so no two slots
  // can share one function address.
  static int runs = 0;
  ++runs;
  if (static_cast<Slot>(S) == Slot::charge) f.action = Action::Charge;
}

template <int... S>
constexpr std::array<StateFn, kSlotCount> standIns(std::integer_sequence<int, S...>) {
  return {&StandIn<S>...};
}

}  // namespace

StateRef standInFor(Slot s) {
  static constexpr std::array<StateFn, kSlotCount> fns = standIns(std::make_integer_sequence<int, kSlotCount>());
  return StateRef(fns[static_cast<std::size_t>(s)], slotName(s));
}

void OpponentFight::fight(FighterNumber n) {
  setupOpponents(engine());
  fighterRegistry().set(n, opponentType(n));
  enterFight(rooms::Fight_LocalVS, fighter_numbers::objPlayer1Fighter1, n);
  skipIntro();
  ASSERT_EQ(ref().special, CameraMode::Fight);
  ASSERT_EQ(&foe().type(), opponentType(n));
  hero().setSprite(engine().sprites().require("Fighter1Form0Idle"));
}

void OpponentFight::standInSlots() {
  const auto& plan = plannedSlots(ia().row());
  for (int s = 0; s < kSlotCount; ++s)
    if (!plan[static_cast<std::size_t>(s)].empty()) slotOf(ia(), static_cast<Slot>(s)) = standInFor(static_cast<Slot>(s));
}

void OpponentFight::placeFar() {
  hero().x = foe().x - 400;
  hero().y = foe().y;
}

void OpponentFight::placeNear() {
  hero().x = foe().x;
  hero().y = foe().y;
}

// The first check follows a step, so a condition that already holds still returns 1; -1 means the
// limit ran out.
int OpponentFight::runUntil(const std::function<bool()>& done, int limit) {
  for (int k = 1; k <= limit; ++k) {
    runner.step();
    if (done()) return k;
  }
  return -1;
}

}  // namespace duel::testing
