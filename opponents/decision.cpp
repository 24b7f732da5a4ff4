/*
 * Chooses a computer opponent's next move. decide reads the situation (distance, ki band, ground,
 * camera, form), looks up the outcome list of the character's group, draws one entry and puts the
 * fighter in the matching state. Chances are set by repeating an entry in a list, not by separate
 * weights. Each list that can be returned must therefore hold at least one outcome, and each
 * outcome drawn needs a state in the fighter's slot.
 */
#include "opponents/decision.h"

#include <optional>

#include "arena/camera_mode.h"
#include "fighter/generic_states.h"
#include "opponents/ia_states.h"

namespace duel {

namespace {

using enum Outcome;
using List = std::span<const Outcome>;

constexpr double kLowerLimit = 30;
constexpr double kHighLimit = 100;

// Lists common to all sixteen.
constexpr Outcome kApproachOnly[] = {Approach};
// Two equal entries give the same result as one: the approach is certain.
constexpr Outcome kApproachTwice[] = {Approach, Approach};
constexpr Outcome kFarLowerGround[] = {Approach, Charge};
// Approach fills two of four entries, so it comes half the time, and a charge or a blast burst a
// quarter each.
constexpr Outcome kFarMiddleGround[] = {Approach, Approach, Charge, BlastBurst};
constexpr Outcome kFirstHitOnly[] = {FirstHit};
constexpr Outcome kNearMiddleGround[] = {FirstHit, FirstHit, BlastBurst};

// The group lists: grounded, high band, camera mode 0.
constexpr Outcome kFarTwoForms0[] = {Approach, BlastBurst, Special1, Special2, Transformation};
constexpr Outcome kFarGroup1Form1[] = {Approach, BlastBurst, SecondFormSpecial1};
constexpr Outcome kFarGroup4Form1[] = {Approach, BlastBurst, SecondFormSpecial1, SecondFormSpecial2};
constexpr Outcome kNearTwoForms0[] = {FirstHit, FirstHit, BlastBurst, Transformation};
// In this band the second form opens with a plain hit half the time; its special replaces the
// transformation of the first form's list.
constexpr Outcome kNearSecondSpecial2[] = {FirstHit, FirstHit, BlastBurst, SecondFormSpecial2};
constexpr Outcome kNearSecondSpecial1[] = {FirstHit, FirstHit, BlastBurst, SecondFormSpecial1};
constexpr Outcome kFarSpecial1[] = {Approach, BlastBurst, Special1};
constexpr Outcome kFarBothSpecials[] = {Approach, BlastBurst, Special1, Special2};
constexpr Outcome kNearSpecial2[] = {FirstHit, FirstHit, BlastBurst, Special2};
constexpr Outcome kNearSpecial1[] = {FirstHit, FirstHit, BlastBurst, Special1};
// Far, high band, grounded, another camera mode: group 1 may also start a burst.
constexpr Outcome kApproachOrBurst[] = {Approach, BlastBurst};

struct GroupLists {
  int group;
  // These are views of the constant arrays above, which last as long as the program, so a span
  // handed out by decisionList never outlives its entries.
  List far0, far1, near0, near1;  // one-form groups leave form 1 empty
  List farHighOtherCamera = kApproachOnly;
  bool farListInEveryCamera = false;
  std::optional<List> farMiddleOtherCamera = std::nullopt;  // grounded
};

// The fields are filled by position. Group 1 replaces the far list for other cameras. Group 6
// keeps its far high list in every camera and, with ki in the middle band, only approaches once
// the camera leaves the fight.
const GroupLists kGroups[] = {
    {1, kFarTwoForms0, kFarGroup1Form1, kNearTwoForms0, kNearSecondSpecial2, kApproachOrBurst},
    {2, kFarTwoForms0, kFarGroup1Form1, kNearTwoForms0, kNearSecondSpecial2},
    {3, kFarTwoForms0, kFarGroup1Form1, kNearTwoForms0, kNearSecondSpecial2},
    {4, kFarTwoForms0, kFarGroup4Form1, kNearTwoForms0, kNearSecondSpecial2},
    {5, kFarTwoForms0, kFarGroup4Form1, kNearTwoForms0, kNearSecondSpecial1},
    {6, kFarSpecial1, {}, kNearSpecial2, {}, kApproachOnly, true, List(kApproachTwice)},
    {7, kFarBothSpecials, {}, kNearSpecial2, {}},
    {8, kFarSpecial1, {}, kNearSpecial2, {}},
    {9, kFarBothSpecials, {}, kNearSpecial2, {}},
    {10, kFarBothSpecials, {}, kNearSpecial1, {}},
};

const GroupLists& groupLists(int group) {
  for (const GroupLists& g : kGroups)
    if (g.group == group) return g;
  // An unknown group number gets the lists of group 1 rather than an empty list.
  return kGroups[0];
}

}  // namespace

std::string_view outcomeName(Outcome o) {
  // The names are indexed by the enum's value, so they must stay in the order of Outcome.
  static constexpr std::string_view kNames[kOutcomeCount] = {
      "approach",       "charge",   "blast burst", "first hit", "special 1", "special 2", "second-form special 1",
      "second-form special 2", "transformation"};
  return kNames[static_cast<std::size_t>(o)];
}

KiBand kiBand(double ki, Range range, NearBandSet nearBands) {
  if (clearlyBelow(ki, kLowerLimit)) return KiBand::Lower;
  // Only ki at the upper limit is treated differently: 100 is high for a near fighter of set B and
  // middle for the others. The lower limit is tested first and is the same for all.
  if (range == Range::Near && nearBands == NearBandSet::B)
    return clearlyBelow(ki, kHighLimit) ? KiBand::Middle : KiBand::High;
  return clearlyAbove(ki, kHighLimit) ? KiBand::High : KiBand::Middle;
}

std::span<const Outcome> decisionList(int group, const Situation& s) {
  const GroupLists& g = groupLists(group);
  // far1 decides for near1 as well, so a group that fills one must fill both, or a near decision
  // could return an empty list. One-form groups use their form 0 lists whatever the form is, and
  // forms above 1 share the form 1 lists.
  const bool secondForm = s.form >= 1 && !g.far1.empty();
  if (s.range == Range::Far) {
    // In the air the far choice is an approach in every band, so ki, camera and form change
    // nothing there.
    if (!s.grounded) return s.band == KiBand::Middle ? List(kApproachTwice) : List(kApproachOnly);
    switch (s.band) {
      case KiBand::Lower: return kFarLowerGround;
      case KiBand::Middle:
        if (!s.fightCamera && g.farMiddleOtherCamera) return *g.farMiddleOtherCamera;
        return kFarMiddleGround;
      case KiBand::High:
        if (s.fightCamera || g.farListInEveryCamera) return secondForm ? g.far1 : g.far0;
        return g.farHighOtherCamera;
    }
  }
  if (!s.grounded) return kFirstHitOnly;
  switch (s.band) {
    case KiBand::Lower: return kFirstHitOnly;
    case KiBand::Middle: return kNearMiddleGround;
    case KiBand::High:
      // For group 1, near, grounded, in form 0 with high ki, the draw is a first hit in 2 of 4
      // cases, a blast burst in 1 and a transformation in 1.
      if (s.fightCamera) return secondForm ? g.near1 : g.near0;
      return kFirstHitOnly;
  }
  return kFirstHitOnly;
}

Situation situationOf(const Fighter& self, const OpponentRow& row) {
  const eng::Engine& e = self.engine();
  Situation s;
  const objPlayer1* p1 = playerOne(e);
  // Without player one the range is far, so the gap is never asked for with a null fighter. The
  // range must be set before the band, because kiBand depends on it.
  s.range = p1 && !clearlyAbove(e.gap(self, *p1), kNearGap) ? Range::Near : Range::Far;
  s.band = kiBand(self.ki, s.range, row.nearBands);
  s.grounded = self.grounded;
  s.fightCamera = cameraMode(e) == CameraMode::Fight;
  s.form = self.form;
  return s;
}

Outcome decide(Fighter& self, const OpponentRow& row) {
  eng::Random& random = self.engine().random();
  random.randomize();
  self.yspeed += decision_timing::kDecisionFall;
  const Outcome o = random.choose(decisionList(row.group, situationOf(self, row)));
  applyOutcome(self, o);
  return o;
}

// Only the charge and the blast burst start a timer here, both in the kHurt slot, for 30 and 20
// frames. The other outcomes only change the state.
void applyOutcome(Fighter& self, Outcome o) {
  using namespace fighter_timer;
  using namespace decision_timing;
  // Every slot a list can draw holds a move (the start-up lists of empty slots are empty).
  auto enter = [&](const StateRef& s) {
    self.state = s;
    return true;
  };
  switch (o) {
    case Approach: enter(states::IAState_Move); return;
    case Charge:
      if (enter(self.charge)) self.setTimer(kHurt, kChargeFrames);
      return;
    case BlastBurst:
      enter(states::IAState_Shoot);
      self.setTimer(kHurt, kBlastBurstFrames);
      return;
    // The ground is looked at again here because one outcome covers both openings: a near fighter
    // in the air draws FirstHit too and starts its air chain.
    case FirstHit: enter(self.grounded ? self.attack : self.airattack); return;
    case Special1: enter(self.form0special1); return;
    case Special2: enter(self.form0special2); return;
    case SecondFormSpecial1: enter(self.form1special1); return;
    case SecondFormSpecial2: enter(self.form1special2); return;
    case Transformation: enter(self.transform); return;
  }
}

}  // namespace duel
