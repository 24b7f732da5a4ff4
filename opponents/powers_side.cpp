// The opponent side's rules for the shared special-move frame, and the
// registration of all the computer specials.
#include "fighter/generic_states.h"
#include "opponents/ia_states.h"
#include "opponents/opponent.h"
#include "opponents/powers.h"

namespace duel::opponents::specials {

// Every beam, projectile and rush row of this side points at this one object, so a change here
// reaches all the computer specials at once.
const shared::SideRules kRules{
    .side = Side::Opponent,
    .closeUp = CameraMode::FollowOpponent,
    .hold1 = states::EnemyState_Special1Hold,
    .hold2 = states::EnemyState_Special2Hold,
    .firstMemberFliesRight = false,
    .normal = states::IAState_Normal,
    .otherHurt = states::PlayerState_Hurt,
    .diagonalSound = shared::Release::Thalm,
    .diagonalPlaysOwnHold = false,
    .cameraAtRelease = true,
    .heldSpeed = nullptr,
    .levelAimsRight = true,
    .besideWall = shared::GiveWay::Inward,
    .placesBeforeCloseUp = true,
};

namespace {

// Scans in table order and returns the first match, or nullptr when no row has the name. The
// pointer leads into the static table, so it stays valid.
template <class Row>
const Row* byName(std::span<const Row> rows, std::string_view state) {
  for (const Row& r : rows)
    if (r.state == state) return &r;
  return nullptr;
}

}  // namespace

// Each lookup sees its own table only: beamRow("IAState_DashelSpecial2") gives nullptr, because
// that special is a rush.
const shared::BeamRow* beamRow(std::string_view state) { return byName(beamRows(), state); }
const shared::ProjectileRow* projectileRow(std::string_view state) { return byName(projectileRows(), state); }
const shared::RushRow* rushRow(std::string_view state) { return byName(rushRows(), state); }

}  // namespace duel::opponents::specials

namespace duel {

using namespace opponents::specials;

// The names registered here must match the roster's slot names letter for letter, since the slots
// find their moves by string.
void setupOpponentSpecials(eng::Engine& e) {
  for (const shared::BeamRow& row : beamRows()) registerOpponentMove(shared::stateOf(row));
  for (const shared::ProjectileRow& row : projectileRows()) registerOpponentMove(shared::stateOf(row));
  for (const shared::RushRow& row : rushRows()) registerOpponentMove(shared::stateOf(row));
  // One call covers the art of all three tables, so a missing sprite or sound shows at setup
  // instead of in the middle of a fight.
  shared::requireArt(e, beamRows(), projectileRows(), rushRows());
}

}  // namespace duel
