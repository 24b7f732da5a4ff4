// The opponent side's rules for the shared special-move frame, and the
// registration of all the computer specials.
#include <algorithm>

#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "opponents/ia_states.h"
#include "opponents/opponent.h"
#include "opponents/supers.h"

namespace duel::opponent_specials {

// The rows in the header point to this object by default, so a change here reaches each special
// that does not name other rules.
const specials::SideRules kRules{
    .side = Side::Opponent,
    .closeUp = CameraMode::FollowOpponent,
    .hold1 = states::EnemyState_Special1Hold,
    .hold2 = states::EnemyState_Special2Hold,
    .firstMemberFliesRight = false,
    .normal = states::IAState_Normal,
    .otherHurt = states::PlayerState_Hurt,
    .diagonalSound = Release::Thalm,
    .diagonalPlaysOwnHold = false,
    .cameraAtRelease = true,
    .heldSpeed = nullptr,
    .levelAimsRight = true,
};

// The state carries the row's address, which runBeam reads back from the fighter's current state.
// The row must outlive the state, so pass one from a static table, not a temporary.
StateRef stateOf(const BeamRow& row) { return StateRef(&runBeam, row.state, &row); }
StateRef stateOf(const ProjectileRow& row) { return StateRef(&runProjectile, row.state, &row); }

namespace {

template <class Row>
const Row* byName(std::span<const Row> rows, std::string_view state) {
  for (const Row& r : rows)
    if (r.state == state) return &r;
  return nullptr;
}

}  // namespace

const BeamRow* beamRow(std::string_view state) { return byName(beamRows(), state); }
const ProjectileRow* projectileRow(std::string_view state) { return byName(projectileRows(), state); }
const RushRow* rushRow(std::string_view state) { return byName(rushRows(), state); }

// The function held in the state tells which row type it carries, so it is compared before the row
// is read. A Step projectile also needs image 5: release 3 gives 5, release 8 gives 8. Other
// states give 0.
double lastImageWaitedFor(const StateRef& s) {
  if (s.fn() == &runBeam) return s.row<BeamRow>()->release;
  if (s.fn() == &runProjectile) {
    const ProjectileRow& r = *s.row<ProjectileRow>();
    return r.placement == Placement::Step ? std::max(r.release, kStepImage) : r.release;
  }
  if (s.fn() == &runRush) return specials::lastImageWaitedFor(*s.row<RushRow>());
  return 0;
}

// Uses the row's slot, not a projectile's pair, because the two can differ and the pose follows
// the slot.
std::optional<Action> poseOfSpecial(const StateRef& s) {
  if (s.fn() == &runBeam) return specials::poseOf(s.row<BeamRow>()->slot);
  if (s.fn() == &runProjectile) return specials::poseOf(s.row<ProjectileRow>()->slot);
  if (s.fn() == &runRush) return specials::poseOf(s.row<RushRow>()->slot);
  return std::nullopt;
}

void requireArt(const eng::Engine& e, std::span<const BeamRow> beams, std::span<const ProjectileRow> projectiles,
                std::span<const RushRow> rushes) {
  auto& sprites = e.sprites();
  for (const BeamRow& row : beams) {
    const BeamShot& s = row.shot;
    for (std::string_view name : {s.headLeft, s.headRight}) sprites.require(name);
    for (int trail : {s.trailLeft, s.trailRight}) sprites.require(art::trailSprite(trail));
    // Some beams have no such sprite and leave the name empty, which must not be looked up.
    if (!s.glowSprite.empty()) sprites.require(s.glowSprite);
  }
  for (const ProjectileRow& row : projectiles) sprites.require(row.shot.sprite);
  specials::requireArt(e, rushes);
}

}  // namespace duel::opponent_specials

namespace duel {

using namespace opponent_specials;

// Registration and the art check read the same three tables, so a new row is covered by both. The
// check runs at setup, so a missing sprite shows up before the move is first used.
void setupOpponentSpecials(eng::Engine& e) {
  for (const BeamRow& row : beamRows()) registerOpponentMove(stateOf(row));
  for (const ProjectileRow& row : projectileRows()) registerOpponentMove(stateOf(row));
  for (const RushRow& row : rushRows()) registerOpponentMove(stateOf(row));
  requireArt(e, beamRows(), projectileRows(), rushRows());
}

}  // namespace duel
