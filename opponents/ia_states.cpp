/*
 * Runs the three states that computer opponents share, each called with the fighter it moves.
 * Idling starts the timer for the next decision; the approach closes the distance and turns into a
 * first hit once the gap is small; the blast burst spends ki on one shot at a time. All three set
 * xspeed anew on each call and act on player one only in the fight camera.
 */
#include "opponents/ia_states.h"

#include "arena/camera_mode.h"
#include "arena/globals.h"
#include "fighter/body.h"
#include "fighter/generic_states.h"
#include "fighter/hitting.h"
#include "opponents/decision.h"

namespace duel {

void IAState_Normal(Fighter& f) {
  f.yspeed += f.grav;
  f.xspeed = 0;
  switch (cameraMode(f.engine())) {
    case CameraMode::Fight:
      // The timer is set only on the change to Idle. Setting it on each step would keep pushing
      // the next decision back.
      if (f.action != Action::Idle) {
        f.action = Action::Idle;
        f.setImage(0);
        f.setTimer(fighter_timer::kDecision, decision_timing::kNextDecision);
      }
      break;
    case CameraMode::Intro:
      f.xspeed = 0;
      // Undoes the gravity added above, so the fighter holds its height during the intro.
      f.yspeed = 0;
      if (f.action != Action::Entrance) {
        f.action = Action::Entrance;
        f.setImage(0);
      }
      // The entrance plays once and stays on its last image.
      animateToLastImage(f, perSecond(ia_tuning::kEntranceRate));
      break;
    case CameraMode::FollowPlayerOne:
    case CameraMode::FollowOpponent: break;
  }
}

void IAState_Move(Fighter& f) {
  f.xspeed = 0;
  f.yspeed += f.grav;
  if (cameraMode(f.engine()) == CameraMode::Fight) {
    if (const objPlayer1* p1 = playerOne(f.engine())) {
      landOnFighter(f, *p1);
      if (clearlyAbove(f.engine().gap(f, *p1), kNearGap)) {
        const double pace = f.run_speed * ia_tuning::kApproachFactor;
        // With player one at x 100, a fighter at 115 moves left and one at 105 stands, as 105 lies
        // within 90 to 110. The two tests cannot both hold. A run_speed of 5 gives a pace of 7.
        if (clearlyBelow(p1->x + ia_tuning::kApproachDeadZone, f.x)) f.xspeed -= pace;
        if (clearlyAbove(p1->x - ia_tuning::kApproachDeadZone, f.x)) f.xspeed += pace;
      } else {
        const StateRef& hit = f.grounded ? f.attack : f.airattack;
        if (hit.isSet()) {
          f.state = hit;
        } else {
          // The first hit is not there yet: stand and decide again.
          f.state = states::IAState_Normal;
          f.setTimer(fighter_timer::kDecision, decision_timing::kNextDecision);
        }
        // Leaves before the walk and fall actions below, which would otherwise overwrite the
        // action after the state has changed.
        return;
      }
    }
  }
  // Standing still on the ground changes no action, so the last one stays.
  if (f.grounded) {
    if (f.xspeed > 0) f.action = Action::WalkRight;
    if (f.xspeed < 0) f.action = Action::WalkLeft;
  } else {
    f.action = Action::Fall;
  }
}

void IAState_Shoot(Fighter& f) {
  using namespace ia_tuning;
  f.xspeed = 0;
  f.yspeed = 0;
  eng::Engine& e = f.engine();
  if (cameraMode(e) != CameraMode::Fight) return;
  // Ki equal to the cost still pays for a blast and leaves 0.
  if (clearlyBelow(f.ki, kBlastCost)) {
    f.state = states::IAState_Normal;
    return;
  }
  if (f.action != Action::Shoot) {
    f.action = Action::Shoot;
    f.setTimer(fighter_timer::kShoot, kFirstBlastDelay);
    f.setImage(0);
  }
  if (!f.canShoot) return;
  f.canShoot = false;
  f.setTimer(fighter_timer::kShoot, kBlastInterval);
  playSound(e, "soundKi");
  f.ki -= kBlastCost;
  const objPlayer1* p1 = playerOne(e);
  // If player one is missing or at the same x, the blast goes left.
  const bool right = p1 && clearlyAbove(p1->x, f.x);
  createBlast(e, right ? BlastKind::objBullet3 : BlastKind::objBullet4, f.x, f.y - kBlastRise,
              right ? kBlastStartSpeed : -kBlastStartSpeed);
}

}  // namespace duel
