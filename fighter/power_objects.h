#pragma once
// What the special-move objects do on their own: a held beam's head lays its
// trail and lives only while its owner holds, a free projectile flies on by
// itself, trail pieces last as long as a head of their kind, the hand glow as
// long as its owner holds; and the clash between the two sides' objects.
#include "fighter/hitting.h"
#include "fighter/record.h"

namespace duel {

// A head's life: timer 1, armed at creation.
inline constexpr int kHeadLifeTimer = 1;
inline constexpr int kHeadLifeFrames = 4 * eng::kFramesPerSecond;
// objPlayer1Special2 starts at this rate (images per frame); every other head
// takes its image's own.
inline constexpr double kPlayerOneHead2Rate = 26.0 / eng::kFramesPerSecond;

// The fighter whose moves make a side's special-move objects, or nullptr.
Fighter* specialOwner(const eng::Engine& engine, Side side);
// The hold a head is tied to: 1 for heads 1 and 2, 2 for heads 3 and 4.
int holdOfHead(int member);
// PlayerState_Special1Hold / 2Hold, EnemyState_Special1Hold / 2Hold.
StateRef holdState(Side side, int hold);

// Lays a held beam's body from the hand at (handX, handY) up to where its head
// starts, as the head would have laid it flying out from the hand, so that the
// beam is whole from its first frame: no piece reaches back behind the hand and
// the last lies where the head stands. The pieces take the head's trail image
// and angle.
void layBeamBody(SpecialHead& head, double handX, double handY);

// Declares the clash on objSpecial_Parent (the special-move types do this themselves).
void declareClash(eng::ObjectType& playerOneParent);

}  // namespace duel
