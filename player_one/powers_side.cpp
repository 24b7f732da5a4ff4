// Player one's side of the shared special-move frame, and the registration of
// all its specials.
#include "fighter/generic_states.h"
#include "player_one/slots.h"
#include "player_one/powers.h"

namespace duel::player_one::specials {

// One object serves all the specials, since each row of the three tables points here; a change
// affects every one of them. The extern declaration in powers.h must stay included: without it a
// const at namespace scope would be private to this source file and the tables would not link.
const shared::SideRules kRules{
    .side = Side::PlayerOne,
    .closeUp = CameraMode::FollowPlayerOne,
    .hold1 = states::PlayerState_Special1Hold,
    .hold2 = states::PlayerState_Special2Hold,
    .firstMemberFliesRight = true,
    .normal = states::PlayerState_Normal,
    .otherHurt = states::EnemyState_Damage,
    .diagonalSound = shared::Release::DraskHold,
    .diagonalPlaysOwnHold = true,
    .cameraAtRelease = true,
    .heldSpeed = nullptr,
    .levelAimsRight = false,
    .besideWall = shared::GiveWay::OtherSide,
    .placesBeforeCloseUp = false,
};

}  // namespace duel::player_one::specials

namespace duel {

using namespace player_one::specials;

// Must run before fillMoveSlots, which leaves a slot at no state when its planned state has not
// registered. No state name occurs in two tables, so the order of the three loops does not matter.
void registerPlayerOneSpecials() {
  for (const shared::BeamRow& row : beamRows()) player_one::registerMoveState(shared::stateOf(row));
  for (const shared::ProjectileRow& row : projectileRows()) player_one::registerMoveState(shared::stateOf(row));
  for (const shared::RushRow& row : rushRows()) player_one::registerMoveState(shared::stateOf(row));
}

// Takes the same three tables as the registration, so a new row has its art checked without a
// change here.
void requireSpecialArt(const eng::Engine& e) { shared::requireArt(e, beamRows(), projectileRows(), rushRows()); }

}  // namespace duel
