/*
 * Runs one frame of a fighter's current state: a state function reads the fighter's inputs and
 * fields, sets speeds, pose and image, and may store the next state in f.state. The hurt, dead,
 * win and hold states are thin wrappers that pass a constant rule to runHurt, runDead, runWin or
 * runHold. Entry into a state is recognised by f.action differing from the state's pose, so images
 * restart once and not on every frame. PlayerState_Normal is the centre for player one, and its
 * moves return to it through f.state. The camera mode decides how much of a state runs, since most
 * movement waits for CameraMode::Fight.
 */
#include "fighter/generic_states.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "arena/camera_mode.h"
#include "arena/globals.h"
#include "arena/walls.h"
#include "fighter/body.h"
#include "fighter/controls.h"
#include "fighter/hitting.h"

namespace duel {

namespace {

// Has to be spelled exactly as its entry in kChargeSounds, because stopChargeSounds picks out the
// spared sound by comparing names.
constexpr std::string_view kTransformSound = "soundChargeBlueFenn";
constexpr std::array<std::string_view, 5> kChargeSounds = {"soundChargeOrn", "soundChargeOrn2", "soundChargeGod",
                                                           "soundChargeBlue", "soundChargeBlueFenn"};

// Holds the names the states below pass to playSound; a new one belongs here as well, or the
// start-up check will not cover it.
constexpr std::array<std::string_view, 6> kStateSounds = {"soundJump",     "soundGrounded",    "soundKi",
                                                          "soundTeleport", "soundHitToGround", "soundDead"};

constexpr int kHighPriority = 1;

constexpr double kWalkFactor = 1.6;
constexpr double kNormalGravity = 0.55;
constexpr double kJumpFactor = 1.3;
constexpr double kTeleportCost = 30;
constexpr double kTeleportDistance = 40;
// The probe lies 10 units beyond the landing spot, so a wall a little past that spot also sends
// the fighter to the near side.
constexpr double kTeleportWallProbe = 50;
constexpr int kTeleportFrames = 50;
constexpr double kBlastCost = 5;
constexpr int kShootEnterFrames = 30;
constexpr int kFirstBlastFrames = 5;
constexpr int kNextBlastFrames = 7;
constexpr double kBlastLift = 5;
constexpr double kBlastLaunch = 80;
constexpr double kSpecialCost = 100;
constexpr double kPoseRate = perSecond(12);
constexpr double kAirBlockSpeed = 1;
constexpr double kDeadGravityFactor = 3;
constexpr int kHoldDecisionFrames = 10;

bool fightOn(const eng::Engine& e) { return cameraMode(e) == CameraMode::Fight; }

bool wallAt(const Fighter& f, double px, double py) {
  return f.engine().placeMeeting(f, px, py, eng::typeOf<objPared>()) != nullptr;
}

// The other side's fighter. States run only while it exists; without it
// every comparison of x sees equal positions.
const Fighter* otherFighter(const Fighter& f, Side side) {
  if (side == Side::PlayerOne) return opponent(f.engine());
  return playerOne(f.engine());
}
// Falling back to the fighter's own x makes clearlyAbove and clearlyBelow both false, so callers
// take their else branch: a blast goes left and a teleport is measured from the fighter itself.
double otherX(const Fighter& f, Side side) {
  const Fighter* o = otherFighter(f, side);
  return o ? o->x : f.x;
}

// The hurt and dead states' facing sense of each side.
int hurtFacing(const Fighter& f, Side side) {
  // Equal x also gives -1 in both facing functions, so a missing fighter and a tie look the same.
  const Fighter* o = otherFighter(f, side);
  if (!o) return -1;
  return side == Side::PlayerOne ? facingForPlayerOneHurt(f, *o) : facingForOpponentHurt(f, *o);
}
// Away from the other fighter, as `facing` of the hurt states says it.
double awayFrom(const Fighter& f, Side side) { return side == Side::PlayerOne ? -f.facing : f.facing; }

// One call would only postpone the timers; they are held because runDead and runWin repeat it
// every frame. Whatever the timers were counting before is overwritten.
void holdAllTimers(Fighter& f) {
  for (int t = 0; t < fighter_timer::kCount; ++t) f.setTimer(t, kEndOfFightFrames);
}

// ------------------------------------------------------------------ hurt states

enum class Push { Set, Add };
// Says where runHurt calls endOwnCloseUp relative to its fightOn test. EndedBefore lets a camera
// that returns to Fight bring the push into the same frame; EndedAfter leaves the push for the
// next one.
enum class CloseUp { Kept, EndedBefore, EndedAfter };

// Taken when the hurt fighter touches the ground in Fight mode. Both rows with a slam drive the
// fighter down at 4, and both next states send it up at -4, which makes the bounce.
struct Slam {
  bool onlyWithoutImpact;  // player one's slam leaves a showing impact alone
  StateRef next;
};

// The rule carries no duration: runHurt changes f.state only for a slam, so any other hurt lasts
// until something else sets the state. The hit table arms the kHurt timer together with the state.
struct HurtRule {
  Side side;
  Action pose;
  // Applied before the push, so with Push::Set it only shows outside Fight mode, where the fighter
  // then stands still.
  bool zeroX;  // every frame
  bool zeroY;  // every frame
  // An empty value is not the same as 0.0: kHurt's 0.0 stops vertical movement in Fight mode,
  // while an empty one keeps whatever zeroY left.
  std::optional<double> fightYspeed;  // camera mode 0 (slams: in the air only)
  Push push;
  double pushBy;  // away from the other fighter, camera mode 0
  CloseUp closeUp;
  std::optional<Slam> slam;
};

void runHurt(Fighter& f, const HurtRule& r) {
  eng::Engine& e = f.engine();
  // Hurt states that share a pose, such as PlayerState_Hurt2 and PlayerState_Hurt2Special, do not
  // restart the image or recompute the facing when one follows the other.
  if (f.action != r.pose) {
    f.action = r.pose;
    f.setImage(0);
    f.facing = hurtFacing(f, r.side);
  }
  if (r.zeroX) f.xspeed = 0;
  if (r.zeroY) f.yspeed = 0;
  if (r.closeUp == CloseUp::EndedBefore) endOwnCloseUp(e, CameraMode::FollowPlayerOne);
  if (fightOn(e)) {
    if (r.slam && f.grounded) {
      // A ground hit already showing suppresses only the new effect; the sound and the change of
      // state still happen.
      if (!r.slam->onlyWithoutImpact || !e.exists<objGroundHit>()) createGroundHit(e, f.x);
      playSound(e, "soundHitToGround", kHighPriority);
      f.state = r.slam->next;
      // Leaves out the push and the EndedAfter step. The two rules with a slam use EndedBefore and
      // Kept, so no camera step is lost.
      return;
    }
    if (r.fightYspeed) f.yspeed = *r.fightYspeed;
    // awayFrom gives the sign. Player one with the opponent on its right has facing 1, so kHurt2
    // adds -2.0 and pushes it left; the opponent with player one on its left also has facing 1,
    // and kDamage2 adds 2.4 to the right. With Push::Add this repeats every frame, so the speed
    // builds up.
    const double push = awayFrom(f, r.side) * r.pushBy;
    if (r.push == Push::Set) f.xspeed = push;
    else f.xspeed += push;
  }
  if (r.closeUp == CloseUp::EndedAfter) endOwnCloseUp(e, CameraMode::FollowPlayerOne);
}

constexpr Side kP1 = Side::PlayerOne;
constexpr Side kOpp = Side::Opponent;
using A = Action;
using C = CloseUp;

// clang-format off
//                                   side  pose         zeroX  zeroY  mode-0 yspeed  push       by    close-up          slam
constexpr HurtRule kHurt            {kP1,  A::Damage1,  false, false, 0.0,           Push::Set, 0.2,  C::EndedBefore,   {}};
constexpr HurtRule kHurt2           {kP1,  A::Damage4,  false, true,  {},            Push::Add, 2.0,  C::EndedAfter,    {}};
constexpr HurtRule kHurt2Special    {kP1,  A::Damage4,  false, true,  {},            Push::Add, 1.5,  C::EndedAfter,    {}};
constexpr HurtRule kHurt3           {kP1,  A::Damage3,  true,  true,  -4.0,          Push::Set, 1.2,  C::EndedAfter,    {}};
constexpr HurtRule kHurt3Special    {kP1,  A::Damage3,  true,  true,  -5.0,          Push::Set, 4.4,  C::EndedAfter,    {}};
constexpr HurtRule kHurt4           {kP1,  A::Damage2,  true,  true,  4.0,           Push::Set, 0.8,  C::EndedBefore,
                                 Slam{true, states::PlayerState_Hurt3}};
constexpr HurtRule kDamage          {kOpp, A::Damage1,  true,  true,  {},            Push::Set, 0.3,  C::Kept,          {}};
constexpr HurtRule kDamage1         {kOpp, A::Damage4,  true,  true,  4.0,           Push::Set, 2.0,  C::Kept,
                                 Slam{false, states::EnemyState_Damage3}};
constexpr HurtRule kDamage2         {kOpp, A::Damage3,  false, true,  {},            Push::Add, 2.4,  C::Kept,          {}};
constexpr HurtRule kDamage2Special  {kOpp, A::Damage3,  false, true,  {},            Push::Add, 3.0,  C::Kept,          {}};
constexpr HurtRule kDamage3         {kOpp, A::Damage2,  true,  true,  -4.0,          Push::Set, 2.0,  C::Kept,          {}};
constexpr HurtRule kDamage3Special  {kOpp, A::Damage2,  true,  true,  -4.0,          Push::Set, 4.0,  C::Kept,          {}};
// clang-format on

// ------------------------------------------------------------------ dead, win, holds

struct EndRule {
  Side side;
  double airPush;   // dead: away from the other fighter per frame in the air
  bool holdTimers;  // the opponent side keeps every timer from running out
};
// runWin reads only holdTimers from these; the side and the air push matter to runDead alone.
constexpr EndRule kPlayerOneEnd{kP1, 0.2, false};
constexpr EndRule kOpponentEnd{kOpp, 0.6, true};

// Has two phases chosen by grounded: the Damage2 pose in the air and the Dead pose on the ground.
// Each change of pose restarts the image, takes a new facing and calls armEndOfFight, so a fighter
// that enters the air phase here arms it again on landing.
void runDead(Fighter& f, const EndRule& r) {
  eng::Engine& e = f.engine();
  if (r.holdTimers) holdAllTimers(f);
  if (!f.grounded && f.action != Action::Damage2) {
    f.form = 0;
    f.action = Action::Damage2;
    armEndOfFight(e);
    f.setImage(0);
    f.facing = hurtFacing(f, r.side);
  } else if (f.grounded && f.action != Action::Dead) {
    f.action = Action::Dead;
    playSound(e, "soundDead", kHighPriority);
    armEndOfFight(e);
    f.setImage(0);
    f.facing = hurtFacing(f, r.side);
  }
  // Comes after the pose change, so a new pose already starts from image 0 with its own rate in
  // this frame.
  animateToLastImage(f, kPoseRate);
  f.yspeed += kDeadGravityFactor * f.grav;
  // The sideways speed grows only in the air, by 0.2 a frame for player one and 0.6 for the
  // opponent, and is dropped at once on the ground.
  if (f.grounded) f.xspeed = 0;
  else f.xspeed += awayFrom(f, r.side) * r.airPush;
}

void runWin(Fighter& f, const EndRule& r) {
  if (r.holdTimers) holdAllTimers(f);
  f.xspeed = 0;
  f.yspeed = 0;
  // On the entry frame this still judges the previous pose; the win pose is animated from the next
  // frame on.
  animateToLastImage(f, kPoseRate);
  if (f.action != Action::Win) {
    armEndOfFight(f.engine());
    f.action = Action::Win;
    f.setImage(0);
  }
}

struct HoldRule {
  Side side;
  int hold;  // 1: heads 1 and 2; 2: heads 3 and 4
  Action pose;
  // Only player one's second hold sets this; the other three holds leave xspeed as they found it.
  bool stopsX;
};

// Holds the pose for as long as a head of this pair exists. The heads must be there before the
// state is set, because with none present the first frame already clears the glow and leaves.
void runHold(Fighter& f, const HoldRule& r) {
  eng::Engine& e = f.engine();
  if (r.stopsX) f.xspeed = 0;
  destroySpecialWalls(e);
  if (f.action != r.pose) {
    f.action = r.pose;
    f.setImage(0);
    // Done on entry only, so a camera mode set later during the hold is not overridden, whereas
    // the special walls are destroyed on every frame.
    setCameraMode(e, CameraMode::Fight);
  }
  if (pairHeadExists(e, r.side, r.hold)) return;
  e.destroyAll(specialGlowType(r.side));
  if (r.side == Side::PlayerOne) {
    f.state = states::PlayerState_Normal;
  } else {
    f.setTimer(fighter_timer::kDecision, kHoldDecisionFrames);
    f.state = sharedStates().IAState_Normal;
  }
}

// ------------------------------------------------------------------ player one's hub

void walkFallAndChoose(Fighter& f) {
  // Checks run in order of priority and mostly end the frame: block, teleport, air attacks,
  // transformation, rising or falling, then the ground moves. A jump does not end it, so an attack
  // can follow in the same frame.
  eng::Engine& e = f.engine();
  if (const objPlayer2* opp = opponent(e)) landOnFighter(f, *opp);

  const double walk = kWalkFactor * f.run_speed;
  // PlayerState_Normal has just zeroed xspeed, so this sets a speed rather than accelerating: a
  // run_speed of 5 gives 8, and left with right gives 0. Holding attack stops the walk.
  if (f.input_left && !f.input_attack) f.xspeed -= walk;
  if (f.input_right && !f.input_attack) f.xspeed += walk;
  f.yspeed += kNormalGravity;

  if (f.input_block) {
    f.state = states::PlayerState_Block;
    return;
  }
  if (f.input_teleport && f.ki >= kTeleportCost && f.canTeleport) {
    f.canTeleport = false;
    // A teleport cut short (a hit while it waits in a close-up) still gives the permission back.
    f.setTimer(fighter_timer::kTeleport, kTeleportFrames);
    f.state = states::PlayerState_Teleport;
    return;
  }
  if (f.input_jump && f.jump_current > 0) {
    playSound(e, "soundJump", kHighPriority);
    // Replaces the vertical speed, so a jump in mid-air cancels the fall. With grav 0.5 and
    // jump_height 250 it is -sqrt(162.5), about -12.75.
    f.yspeed = -std::sqrt(kJumpFactor * f.grav * f.jump_height);
    f.jump_current -= 1;
  }
  const bool airborne = std::fabs(f.yspeed) > kCompareTolerance && !f.grounded;
  if (airborne) {
    if (f.input_attack && f.canAttack) {
      f.state = f.input_down ? f.attackdown : f.airattack;
      return;
    }
    // Reached with canAttack false: the downward attack is still allowed then, the plain air
    // attack is not.
    if (f.input_down && f.input_attack) {
      f.state = f.attackdown;
      return;
    }
  }
  // Open in the air as well as on the ground, unlike the specials at the end, which need the
  // ground.
  if (f.input_transform && f.form < f.formMax && f.ki >= kSpecialCost) {
    f.state = f.transform;
    return;
  }

  // A fighter at rest with yspeed 0 has 0.55 after the gravity step above, so it passes on to the
  // ground code; a fighter that has just jumped is negative and stops here.
  if (!clearlyAbove(f.yspeed, 0)) {
    f.action = Action::Rise;
    // On the frame of a jump grounded can still be true, which makes airborne false, so an attack
    // pressed with the jump is taken here.
    if (f.input_attack && f.canAttack) f.state = f.airattack;
    return;
  }
  if (!f.grounded) {
    f.action = Action::Fall;
    return;
  }
  // The counts differ only after a jump, so walking off an edge lands silently. Jumps are refilled
  // here, which limits the number between two landings to jump_number.
  if (f.jump_current != f.jump_number) {
    f.jump_current = f.jump_number;
    playSound(e, "soundGrounded", kHighPriority);
  }
  f.action = clearlyAbove(f.xspeed, 0) ? Action::WalkRight : clearlyBelow(f.xspeed, 0) ? Action::WalkLeft : Action::Idle;
  if (f.input_ki && f.canShoot) {
    f.canShoot = false;
    f.setTimer(fighter_timer::kShoot, kShootEnterFrames);
    f.state = states::PlayerState_Shoot;
  } else if (f.input_attack && f.canAttack) {
    f.state = f.attack;
  } else if (f.input_attack && f.combo == 1) {
    // Reached only while canAttack is false. countCombo in the hit table stores the stage: a
    // landed attack3 sets combo to 1, which opens attack4, and a landed attack4 sets 2, which
    // opens attack5.
    f.state = f.attack4;
  } else if (f.input_attack && f.combo == 2) {
    f.state = f.attack5;
  } else if (f.input_charge) {
    f.state = f.charge;
  } else if (f.input_special1 && f.ki >= kSpecialCost) {
    f.state = f.form == 0 ? f.form0special1 : f.form1special1;
  } else if (f.input_special2 && f.ki >= kSpecialCost) {
    f.state = f.form == 0 ? f.form0special2 : f.form1special2;
  }
}

}  // namespace

// Leaves IAState_Normal alone, although EnemyState_Normal and runHold hand over to that slot.
void registerGenericStates() {
  SharedStates& s = sharedStates();
  s.PlayerState_Normal = states::PlayerState_Normal;
  s.PlayerState_Dead = states::PlayerState_Dead;
  s.PlayerState_Win = states::PlayerState_Win;
  s.EnemyState_Normal = states::EnemyState_Normal;
  s.EnemyState_Dead = states::EnemyState_Dead;
  s.EnemyState_Win = states::EnemyState_Win;
}

void requireGenericStateSounds(const eng::Engine& engine) {
  for (std::string_view name : kStateSounds) engine.sounds().require(name);
  for (std::string_view name : kChargeSounds) engine.sounds().require(name);
}

void stopChargeSounds(eng::Engine& engine, bool keepTransformSound) {
  for (std::string_view name : kChargeSounds) {
    if (keepTransformSound && name == kTransformSound) continue;
    eng::SoundId id = engine.sounds().find(name);
    // Only a sound that plays is stopped, so a quiet frame records no stops.
    if (id.valid() && engine.audio().playing(id)) engine.audio().stop(id);
  }
}

// The move and hurt senses are opposite but not exact negatives: with self at 100 and other at 50
// the move gives 1 and the hurt -1, while equal x gives -1 for both.
int facingForPlayerOneMove(const Fighter& self, const Fighter& other) {
  return clearlyBelow(other.x, self.x) ? 1 : -1;
}
int facingForPlayerOneHurt(const Fighter& self, const Fighter& other) {
  return clearlyAbove(other.x, self.x) ? 1 : -1;
}
int facingForOpponentMove(const Fighter& self, const Fighter& other) {
  return clearlyAbove(other.x, self.x) ? 1 : -1;
}
int facingForOpponentHurt(const Fighter& self, const Fighter& other) {
  return clearlyBelow(other.x, self.x) ? 1 : -1;
}

void animateToLastImage(Fighter& f, double rate) {
  if (!f.lastImageReached()) {
    f.imageSpeed = rate;
    return;
  }
  f.imageSpeed = 0;
  const double last = f.imageCount() - 1;
  // Drops a fraction past the last image: with 8 images, a position of 7.2 that counts as reached
  // becomes 7.
  if (f.image() != last) f.setImage(last);
}

// ------------------------------------------------------------------ player one

void PlayerState_Normal(Fighter& f) {
  eng::Engine& e = f.engine();
  // Cleared in every camera mode, so a close-up or the intro never carries on a walk.
  f.xspeed = 0;
  // A completed transformation's sound is heard whole: it is spared until it ends.
  if (f.keepTransformSound && !soundPlaying(e, kTransformSound)) f.keepTransformSound = false;
  stopChargeSounds(e, f.keepTransformSound);
  switch (cameraMode(e)) {
    case CameraMode::Fight:
      walkFallAndChoose(f);
      break;
    case CameraMode::Intro:
      f.yspeed = 0;
      if (f.action != Action::Entrance) {
        f.action = Action::Entrance;
        f.setImage(0);
      }
      animateToLastImage(f, kPoseRate);
      break;
    case CameraMode::FollowPlayerOne:
    case CameraMode::FollowOpponent:
      // A close-up ignores the controls; a fighter in the air keeps its vertical speed.
      break;
  }
}

void PlayerState_Block(Fighter& f) {
  f.xspeed = 0;
  f.yspeed += f.grav;
  // The margin lets the gravity just added pass for a fighter at rest, as long as grav is no more
  // than 1. Block is tested after this, so a fast landing ends the frame in the ground pose.
  if (std::fabs(f.yspeed) > kAirBlockSpeed + kCompareTolerance && f.action != Action::AirBlock) {
    f.action = Action::AirBlock;
    f.setImage(0);
  }
  if (f.grounded && f.action != Action::Block) {
    f.action = Action::Block;
    f.setImage(0);
  }
  eng::Engine& e = f.engine();
  if (fightOn(e) && playerOneReleased(e.input(), Control::Block)) f.state = states::PlayerState_Normal;
}

void PlayerState_Shoot(Fighter& f) {
  eng::Engine& e = f.engine();
  f.xspeed = 0;
  f.yspeed = 0;
  if (!fightOn(e)) return;
  // Leaving on the entry frame keeps the hub's 30-frame timer and canShoot false, so the hub does
  // not send the fighter straight back.
  if (f.ki < kBlastCost) {
    f.state = states::PlayerState_Normal;
    return;
  }
  if (f.action != Action::Shoot) {
    f.action = Action::Shoot;
    // Replaces the 30 frames armed by the hub with 5, so the first blast follows soon after the
    // pose starts; later blasts are 7 frames apart.
    f.setTimer(fighter_timer::kShoot, kFirstBlastFrames);
    f.setImage(0);
  }
  if (f.canShoot) {
    f.canShoot = false;
    f.setTimer(fighter_timer::kShoot, kNextBlastFrames);
    playSound(e, "soundKi", kHighPriority);
    if (clearlyAbove(otherX(f, kP1), f.x)) createBlast(e, BlastKind::objBullet1, f.x, f.y - kBlastLift, kBlastLaunch);
    else createBlast(e, BlastKind::objBullet2, f.x, f.y - kBlastLift, -kBlastLaunch);
    f.ki -= kBlastCost;
  }
  if (playerOneReleased(e.input(), Control::Blast)) f.state = states::PlayerState_Normal;
}

void PlayerState_Teleport(Fighter& f) {
  eng::Engine& e = f.engine();
  if (f.action != Action::Teleport) {
    f.action = Action::Teleport;
    f.setImage(0);
  }
  if (!fightOn(e)) return;
  playSound(e, "soundTeleport", kHighPriority);
  // From x 100 with the opponent at 300 the probe is at 350: the fighter lands at 340 if that is
  // free, otherwise at 260.
  const double ox = otherX(f, kP1);
  // Behind the opponent, or in front of it when a wall stands just behind it.
  if (clearlyBelow(f.x, ox))
    f.x = wallAt(f, ox + kTeleportWallProbe, f.y) ? ox - kTeleportDistance : ox + kTeleportDistance;
  else
    f.x = wallAt(f, ox - kTeleportWallProbe, f.y) ? ox + kTeleportDistance : ox - kTeleportDistance;
  // Paid on arrival and not on entry, so a teleport interrupted during a close-up costs no ki.
  f.ki -= kTeleportCost;
  // Starts the 50 frames again from the jump itself, however long the close-up kept the fighter
  // waiting.
  f.setTimer(fighter_timer::kTeleport, kTeleportFrames);
  f.state = states::PlayerState_Normal;
}

void PlayerState_Hurt(Fighter& f) { runHurt(f, kHurt); }
void PlayerState_Hurt2(Fighter& f) { runHurt(f, kHurt2); }
void PlayerState_Hurt2Special(Fighter& f) { runHurt(f, kHurt2Special); }
void PlayerState_Hurt3(Fighter& f) { runHurt(f, kHurt3); }
void PlayerState_Hurt3Special(Fighter& f) { runHurt(f, kHurt3Special); }
void PlayerState_Hurt4(Fighter& f) { runHurt(f, kHurt4); }

// Has no exit of its own and ignores the camera mode; hitPlayerOne arms the kBlockDamage timer
// when it sets this state.
void PlayerState_BlockDamage(Fighter& f) {
  if (f.action != Action::BlockDamage) {
    f.action = Action::BlockDamage;
    f.setImage(0);
    f.facing = hurtFacing(f, kP1);
  }
  f.xspeed = 0;
  f.yspeed = 0;
}

void PlayerState_Special1Hold(Fighter& f) { runHold(f, HoldRule{kP1, 1, Action::Special1Hold, false}); }
void PlayerState_Special2Hold(Fighter& f) { runHold(f, HoldRule{kP1, 2, Action::Special2Hold, true}); }
void PlayerState_Dead(Fighter& f) { runDead(f, kPlayerOneEnd); }
void PlayerState_Win(Fighter& f) { runWin(f, kPlayerOneEnd); }

// ------------------------------------------------------------------ the opponent side

void EnemyState_Normal(Fighter& f) {
  f.xspeed = 0;
  f.state = sharedStates().IAState_Normal;
}

void EnemyState_Damage(Fighter& f) { runHurt(f, kDamage); }
void EnemyState_Damage1(Fighter& f) { runHurt(f, kDamage1); }
void EnemyState_Damage2(Fighter& f) { runHurt(f, kDamage2); }
void EnemyState_Damage2Special(Fighter& f) { runHurt(f, kDamage2Special); }
void EnemyState_Damage3(Fighter& f) { runHurt(f, kDamage3); }
void EnemyState_Damage3Special(Fighter& f) { runHurt(f, kDamage3Special); }

void EnemyState_Special1Hold(Fighter& f) { runHold(f, HoldRule{kOpp, 1, Action::Special1Hold, false}); }
void EnemyState_Special2Hold(Fighter& f) { runHold(f, HoldRule{kOpp, 2, Action::Special2Hold, false}); }
void EnemyState_Dead(Fighter& f) { runDead(f, kOpponentEnd); }
void EnemyState_Win(Fighter& f) { runWin(f, kOpponentEnd); }

}  // namespace duel
