#pragma once
// The fighter record: what every fighter instance carries and what the
// parents, the referee, the states, the hitting objects and the HUD read and
// write. The character objects set every field in their own creation event;
// the parents have none.
#include <array>
#include <string_view>

#include "fighter/state.h"
#include "platform/engine.h"

namespace duel {

// The pose to show. States detect their own entry by finding `action`
// different from their pose code.
enum class Action : int {
  Entrance = 0,
  Idle = 1,
  WalkLeft = 2,
  WalkRight = 3,
  Rise = 4,
  Fall = 5,
  Shoot = 6,
  Special1 = 7,
  Special2 = 8,
  Special1Hold = 9,
  Special2Hold = 10,
  Combo1Attack1 = 11,
  Combo1Attack2 = 12,
  Combo1Attack3 = 13,
  Combo1Attack4 = 14,
  Combo1Attack5 = 15,
  DownAttack = 16,  // pose Combo2Attack4
  AirAttack1 = 17,  // poses Combo2Attack1..3
  AirAttack2 = 18,
  AirAttack3 = 19,
  AirBlock = 20,
  AirBlockUnused = 21,  // no state sets it
  Block = 22,
  BlockDamage = 23,
  ChargeUnused = 24,  // no state sets it
  Charge = 25,
  Damage1 = 26,
  Damage4 = 27,
  Damage3 = 28,
  Damage2 = 29,  // also dying in the air
  Dead = 30,
  Teleport = 31,
  Transform = 32,
  Win = 33,
};
inline constexpr int kActionCount = 34;
constexpr int actionCode(Action a) { return static_cast<int>(a); }
// The pose name as the sprites are named after it ("Idle", "Combo1Attack1", ...).
std::string_view actionPoseName(Action a);

// The fighter's countdown timers by role.
namespace fighter_timer {
inline constexpr int kShoot = 0;        // canShoot back to 1
inline constexpr int kComboWindow = 1;  // end of the combo window
inline constexpr int kHurt = 2;         // end of a hurt state (opponents: also charge, blast burst)
inline constexpr int kDecision = 3;     // the computer opponent's decision
inline constexpr int kBeamHurt = 4;     // canHurt back to 1
inline constexpr int kTeleport = 5;     // canTeleport back to 1
inline constexpr int kBlockDamage = 6;  // end of player one's block damage
inline constexpr int kCount = 7;
}  // namespace fighter_timer

// The controls of this frame, filled first thing in every fighter step.
struct InputFlags {
  bool input_left = false;
  bool input_right = false;
  bool input_down = false;
  bool input_jump = false;
  bool input_attack = false;
  bool input_ki = false;
  bool input_block = false;
  bool input_charge = false;
  bool input_teleport = false;
  bool input_transform = false;
  bool input_special1 = false;
  bool input_special2 = false;
  bool input_pause = false;
  bool operator==(const InputFlags&) const = default;
};

// The common base of both sides' fighters (not an object type of its own).
class Fighter : public eng::Instance, public InputFlags {
 public:
  StateRef state;
  Action action = Action::Idle;
  int facing = 1;
  bool grounded = false;
  double xspeed = 0;
  double yspeed = 0;
  double lastSpeed = 0;
  double hp = 100;
  double ki = 100;
  int form = 0;
  int formMax = 0;
  int combo = 0;
  bool canAttack = true;
  bool canAttack2 = false;
  bool canAttack3 = false;
  bool canShoot = true;
  bool canTeleport = true;
  bool canHurt = true;
  double run_speed = 10;
  double grav = 0.4;
  double jump_height = 240;
  int jump_number = 1;
  int jump_current = 0;
  // Set by a completed transformation: the normal state's stop of the charge
  // sounds spares the transformation sound until it has played out, then clears this.
  bool keepTransformSound = false;

  // Move slots. A one-form character leaves transform and the form-1 specials as no state.
  StateRef attack, attack2, attack3, attack4, attack5;
  StateRef attackdown;
  StateRef airattack, airattack2, airattack3;
  StateRef charge;
  StateRef transform;
  StateRef form0special1, form0special2, form1special1, form1special2;

  void setInputs(const InputFlags& flags) { static_cast<InputFlags&>(*this) = flags; }
  const InputFlags& inputs() const { return *this; }

  // Shows `idle`, whose mask is the character's body (every pose but the rush
  // poses has it), and keeps that body while a pose shows no sprite, so that a
  // fighter without a picture still stands on the floor and meets the walls.
  void takeBody(eng::SpriteId idle) {
    setSprite(idle);
    setBareShape(idle);
  }

  // Runs the state that `state` names, once.
  void runState() { state.run(*this); }
  // The pose for `action` and `form`: sprite, animation speed and mirroring.
  virtual void selectPose() {}

  void traceFields(eng::JsonObject& out) const override;
};

// Player one's parent: every player-one character is a child of it.
class objPlayer1 : public Fighter {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objPlayer1";
  // The hit table on player one (fighter/hit_table.cpp).
  static void declare(eng::ObjectType& type);
  // The same two sounds on every player-one character.
  eng::SoundId sspecial1;
  eng::SoundId sspecial1hold;
};

// The opponent side's parent: computer opponents and player-two fighters.
class objPlayer2 : public Fighter {
 public:
  using Parent = eng::Instance;
  static constexpr const char* kTypeName = "objPlayer2";
  // The hit table on the opponent side (fighter/hit_table.cpp).
  static void declare(eng::ObjectType& type);
  bool isIA = true;  // false on the player-two fighters
};

// The one fighter of each side in a fight, or nullptr outside one.
objPlayer1* playerOne(const eng::Engine& engine);
objPlayer2* opponent(const eng::Engine& engine);

// The generic states that the referee and other shared code assign by name.
// Their own code registers them at set-up; until then they are no state.
struct SharedStates {
  StateRef PlayerState_Normal;
  StateRef PlayerState_Dead;
  StateRef PlayerState_Win;
  StateRef EnemyState_Normal;
  StateRef EnemyState_Dead;
  StateRef EnemyState_Win;
  StateRef IAState_Normal;
};
SharedStates& sharedStates();

}  // namespace duel
