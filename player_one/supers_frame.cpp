// Player one's side of the shared special-move frame, and the registration of
// all its specials.
#include <algorithm>

#include "art/catalogue.h"
#include "fighter/generic_states.h"
#include "player_one/slots.h"
#include "player_one/supers.h"

namespace duel::player_one::specials {

// Supplies player one's settings for the shared special-move code and turns rows of the beam,
// projectile and rush tables into states. A state made here pairs a run function with the address
// of its row, and the run function reads that row back from the fighter's state. The lookups test
// the function first, because it tells them which row type the state carries. Registration and the
// art check walk the same tables, so a row added there is covered by both.
const shared::SideRules kRules{
    .side = Side::PlayerOne,
    .closeUp = CameraMode::FollowPlayerOne,
    .hold1 = states::PlayerState_Special1Hold,
    .hold2 = states::PlayerState_Special2Hold,
    .firstMemberFliesRight = true,
    .normal = states::PlayerState_Normal,
    .otherHurt = states::EnemyState_Damage,
    .diagonalSound = Release::DraskHold,
    .diagonalPlaysOwnHold = true,
    .cameraAtRelease = true,
    .heldSpeed = nullptr,
    .levelAimsRight = false,
};

Action poseOf(Slot s) { return shared::poseOf(number(s)); }
StateRef holdOf(Slot s) { return shared::holdOf(kRules, number(s)); }

Fighter* other(const Fighter& f) { return opponent(f.engine()); }

bool opponentToTheRight(const Fighter& f) { return shared::aimsRight(f, kRules); }

void placeAcross(Fighter& f, double probe, double ifWall, double otherwise) {
  shared::placeAcross(f, kRules, probe, ifWall, otherwise);
}

void playSound2(Fighter& f) {
  // The sound is a member of objPlayer1, so a fighter of another type passes through silently.
  if (auto* p = dynamic_cast<objPlayer1*>(&f)) f.engine().audio().play(p->sspecial1hold, kSoundPriority);
}

// Pass a table element here, not a copy: the state is given the row's address, and the row must
// outlive it.
StateRef stateOf(const BeamRow& row) { return StateRef(&runBeam, row.state, &row); }
StateRef stateOf(const ProjectileRow& row) { return StateRef(&runProjectile, row.state, &row); }

// 0 stands for a state that is none of the three kinds; the beam row released on image 19 gives
// 19.
double lastImageWaitedFor(const StateRef& s) {
  if (s.fn() == &runBeam) return s.row<BeamRow>()->release;
  if (s.fn() == &runProjectile) return s.row<ProjectileRow>()->release;
  if (s.fn() == &runRush) return shared::lastImageWaitedFor(*s.row<RushRow>());
  return 0;
}

std::optional<Action> poseOfSpecial(const StateRef& s) {
  if (s.fn() == &runBeam) return poseOf(s.row<BeamRow>()->slot);
  if (s.fn() == &runProjectile) return poseOf(s.row<ProjectileRow>()->slot);
  if (s.fn() == &runRush) return shared::poseOf(s.row<RushRow>()->slot);
  return std::nullopt;
}

}  // namespace duel::player_one::specials

namespace duel {

using namespace player_one::specials;

void registerPlayerOneSpecials() {
  for (const BeamRow& row : beamRows()) player_one::registerMoveState(stateOf(row));
  for (const ProjectileRow& row : projectileRows()) player_one::registerMoveState(stateOf(row));
  for (const RushRow& row : rushRows()) player_one::registerMoveState(stateOf(row));
}

void requireSpecialArt(const eng::Engine& e) {
  auto& sprites = e.sprites();
  for (const BeamRow& row : beamRows()) {
    const BeamShot& s = row.shot;
    for (std::string_view name : {s.headRight, s.headLeft, art::trailSprite(s.trailRight), art::trailSprite(s.trailLeft)})
      sprites.require(name);
    // The glow is optional, so an empty name is skipped instead of being looked up.
    if (!s.glowSprite.empty()) sprites.require(s.glowSprite);
  }
  for (const ProjectileRow& row : projectileRows()) sprites.require(row.shot.sprite);
  shared::requireArt(e, rushRows());
}

}  // namespace duel
