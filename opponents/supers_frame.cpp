// The opponent side's rules for the shared special-move frame, and the
// registration of all the computer specials.
#include "fighter/generic_states.h"
#include "opponents/ia_states.h"
#include "opponents/opponent.h"
#include "opponents/supers.h"

namespace duel::opponent_specials {

// The beam and projectile rows point here through their default `rules` member and the rush rows
// name it, so changing one field changes the computer specials of all three tables. `extern` in
// the header gives it one address, which the constexpr tables can store.
const specials::SideRules kRules{
    .side = Side::Opponent,
    .closeUp = CameraMode::FollowOpponent,
    .hold1 = states::EnemyState_Special1Hold,
    .hold2 = states::EnemyState_Special2Hold,
    .firstMemberFliesRight = false,
    .normal = states::IAState_Normal,
    .otherHurt = states::PlayerState_Hurt,
    .diagonalSound = specials::Release::Thalm,
    .diagonalPlaysOwnHold = false,
    .cameraAtRelease = true,
    .heldSpeed = nullptr,
    .levelAimsRight = true,
    .besideWall = specials::GiveWay::Inward,
    .placesBeforeCloseUp = true,
};

namespace {

// Compares the names by content and stops at the first match, so a second row with the same name
// would never be found. The pointer leads into a static table and stays valid; an unknown name
// gives nullptr.
template <class Row>
const Row* byName(std::span<const Row> rows, std::string_view state) {
  for (const Row& r : rows)
    if (r.state == state) return &r;
  return nullptr;
}

}  // namespace

const specials::BeamRow* beamRow(std::string_view state) { return byName(beamRows(), state); }
const specials::ProjectileRow* projectileRow(std::string_view state) { return byName(projectileRows(), state); }
const specials::RushRow* rushRow(std::string_view state) { return byName(rushRows(), state); }

}  // namespace duel::opponent_specials

namespace duel {

using namespace opponent_specials;

// Registration and the art check walk the same three tables, so a new row gets both with no change
// here.
void setupOpponentSpecials(eng::Engine& e) {
  for (const specials::BeamRow& row : beamRows()) registerOpponentMove(specials::stateOf(row));
  for (const specials::ProjectileRow& row : projectileRows()) registerOpponentMove(specials::stateOf(row));
  for (const specials::RushRow& row : rushRows()) registerOpponentMove(specials::stateOf(row));
  specials::requireArt(e, beamRows(), projectileRows(), rushRows());
}

}  // namespace duel
