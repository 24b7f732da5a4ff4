/*
 * Turns each roster row into an object type whose factory builds a PlayerOneCharacter tied to that
 * row, and runs that character. setupPlayerOne comes first: it registers the move states and
 * publishes the types. onCreate then sets the starting values, fills the move slots and resolves
 * the poses, which selectPose later looks up by form and action code. onStep hands each step to
 * the shared fighterStep, and onTimer reopens what a cooldown had closed.
 */
#include "player_one/player_one.h"

#include <memory>

#include "art/sounds.h"
#include "fighter/body.h"
#include "fighter/controls.h"
#include "fighter/fighter_types.h"
#include "fighter/generic_states.h"
#include "platform/json.h"
#include "player_one/moves_tables.h"
#include "player_one/slots.h"
#include "player_one/powers.h"

namespace duel {

using namespace player_one;

namespace {

const std::array<const eng::ObjectType*, kRosterSize>& types() {
  static const std::array<const eng::ObjectType*, kRosterSize> all = [] {
    std::array<const eng::ObjectType*, kRosterSize> t{};
    for (const RosterRow& row : kRoster) {
      // The factory runs long after this loop, so it captures a pointer to the roster row by value
      // and not the loop variable.
      const RosterRow* r = &row;
      t[static_cast<std::size_t>(row.number.value())] =
          &eng::ObjectType::define(std::string(row.object), &eng::typeOf<objPlayer1>(),
                                   [r] { return std::unique_ptr<eng::Instance>(new PlayerOneCharacter(*r)); });
    }
    return t;
  }();
  return all;
}

}  // namespace

const eng::ObjectType& playerOneType(FighterNumber n) {
  // A number outside the roster makes at() throw std::out_of_range; a negative one turns into a
  // huge index and throws too.
  return *types().at(static_cast<std::size_t>(n.value()));
}

void setupPlayerOne(eng::Engine& engine) {
  registerPlayerOneMoves();
  registerPlayerOneSpecials();
  FighterRegistry& reg = fighterRegistry();
  for (const RosterRow& row : kRoster) {
    // A stand-in put there on purpose (the tests' own fighters) stays.
    if (!reg.has(row.number)) reg.set(row.number, &playerOneType(row.number));
    for (const std::string& name : poseSprites(row)) engine.sprites().require(name);
  }
  engine.sounds().require(art::kSpecialSound1);
  engine.sounds().require(art::kSpecialSound2);
}

void PlayerOneCharacter::onCreate() {
  const RosterRow& r = row();
  state = states::PlayerState_Normal;
  action = Action::Idle;
  facing = 1;
  grounded = false;
  xspeed = yspeed = lastSpeed = 0;
  hp = 100;
  ki = 100;
  form = 0;
  formMax = r.formMax;
  combo = 0;
  canShoot = canAttack = canHurt = canTeleport = true;
  // Only hit 1 can open a combo; hits 2 and 3 wait for the hit before them.
  canAttack2 = canAttack3 = false;
  run_speed = 10;
  grav = r.grav;
  jump_height = 240;
  jump_number = 1;
  jump_current = 0;
  setInputs(InputFlags{});
  sspecial1 = engine().sounds().require(art::kSpecialSound1);
  sspecial1hold = engine().sounds().require(art::kSpecialSound2);
  fillMoveSlots(*this, r);

  poses_ = resolvePoses(engine().sprites(), r);
  // Drawn ahead while the fight begins, where the window has a thread for it.
  std::vector<eng::SpriteId> poses;
  for (const PoseTable& t : poses_.byForm)
    for (const ResolvedPose& p : t)
      poses.insert(poses.end(), {p.sprite, p.spriteOpponentRight});
  engine().sprites().wishAhead(poses);
  // Until the first pose selection the fighter stands idle; the idle sprite
  // is also its body for the ground and wall tests.
  const ResolvedPose& idle = poses_.forForm(r, 0)[static_cast<std::size_t>(actionCode(Action::Idle))];
  takeBody(idle.sprite);
  imageSpeed = idle.speed;
}

void PlayerOneCharacter::onTimer(int index) {
  switch (index) {
    case fighter_timer::kShoot: canShoot = true; break;
    // The chance to chain has lapsed: a fighter waiting on canAttack2 or canAttack3 starts over at
    // hit 1.
    case fighter_timer::kComboWindow:
      canAttack = true;
      canAttack2 = false;
      canAttack3 = false;
      combo = 0;
      break;
    case fighter_timer::kHurt: state = states::PlayerState_Normal; break;
    case fighter_timer::kBeamHurt: canHurt = true; break;
    case fighter_timer::kTeleport: canTeleport = true; break;
    case fighter_timer::kBlockDamage:
      canHurt = true;
      // Block is read when the timer fires, so a player who let go during the block damage drops
      // to normal.
      state = playerOneHeld(engine().input(), Control::Block) ? states::PlayerState_Block : states::PlayerState_Normal;
      break;
    default: break;  // no timer 3 on player one
  }
}

void PlayerOneCharacter::onStep() {
  fighterStep(*this, StepRules{ControlSource::PlayerOne, PauseBy::PlayerOne, &eng::typeOf<objPlayer2>()});
}

void PlayerOneCharacter::selectPose() {
  const objPlayer2* other = opponent(engine());
  // Mirroring needs the opponent's x, so without an opponent the last pose stays.
  if (!other) return;
  const int code = actionCode(action);
  // The code indexes a table of kActionCount entries, so anything outside it must stop here.
  if (code < 0 || code >= kActionCount) return;
  applyPose(*this, poses_.forForm(row(), form)[static_cast<std::size_t>(code)], other->x);
}

void PlayerOneCharacter::traceFields(eng::JsonObject& out) const {
  Fighter::traceFields(out);
  out.add("fighter", row().number.value());
  out.add("xscale", xscale);
  out.add("imageSpeed", imageSpeed);
  out.add("xspeed", xspeed);
  out.add("yspeed", yspeed);
  out.add("grounded", grounded);
}

}  // namespace duel
