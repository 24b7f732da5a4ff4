#pragma once
// The computer opponent's decision (its timer 3): the situation it reads, the
// lists it draws from uniformly, and what each outcome does.
#include <span>
#include <string_view>

#include "fighter/record.h"
#include "opponents/roster.h"

namespace duel {

enum class Outcome {
  Approach,
  Charge,
  BlastBurst,
  FirstHit,
  Special1,
  Special2,
  SecondFormSpecial1,
  SecondFormSpecial2,
  Transformation,
};
inline constexpr int kOutcomeCount = 9;
std::string_view outcomeName(Outcome o);

enum class Range { Far, Near };
enum class KiBand { Lower, Middle, High };

// Far range (and near range for set A): lower below 30, middle 30 to 100
// inclusive, high above 100. Near range, set B: middle stops below 100. Exactly
// 30 counts as middle, so every decision has a list to draw from.
KiBand kiBand(double ki, Range range, NearBandSet nearBands);

// Near when the gap between the two fighters' boxes is at most 10 pixels.
inline constexpr double kNearGap = 10;

struct Situation {
  Range range = Range::Far;
  KiBand band = KiBand::Middle;
  bool grounded = true;
  bool fightCamera = true;  // camera mode 0
  int form = 0;
};

// The list a decision draws from for a character of `group` (1 to 10).
std::span<const Outcome> decisionList(int group, const Situation& s);

// What the opponent reads at the moment of its decision.
Situation situationOf(const Fighter& self, const OpponentRow& row);

// Timer 3 runs out: reseed, add 0.55 to yspeed, draw, apply. Returns the draw.
Outcome decide(Fighter& self, const OpponentRow& row);
// Enters the outcome's state; every slot a list can draw holds one.
void applyOutcome(Fighter& self, Outcome o);

namespace decision_timing {
inline constexpr double kDecisionFall = 0.55;
inline constexpr int kChargeFrames = 30;
inline constexpr int kBlastBurstFrames = 20;
inline constexpr int kNextDecision = 10;
}  // namespace decision_timing

}  // namespace duel
