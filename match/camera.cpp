/*
 * Referees the fight: each step it first restarts a room marked for it, then sets the view,
 * advances the intro and checks both fighters' health. The mode in special decides what the view
 * follows; as the view is set first, a mode changed by the intro shows from the next step. The
 * knock-out check puts both fighters into their end states and records the winner, and endFight
 * later reads player2Won to choose the next room.
 */
#include "match/camera.h"

#include <algorithm>

#include "arena/globals.h"
#include "arena/rooms.h"
#include "match/hud.h"
#include "platform/json.h"

namespace duel {

void objCamara::onCreate() {
  special = CameraMode::Intro;
  player1Won = false;
  player2Won = false;
  introCount = 0;
  // Both flags are one-shot: true means the sound is still to be played, the round announcement
  // for this one and the flawless victory for the next.
  RoundAudio = true;
  RoundAudio2 = true;
}

void objCamara::onBeginStep() {
  eng::Engine& e = engine();
  if (auto& stick = e.stick()) stick->step(e.input(), e.guiWidth(), e.guiHeight());
}

void objCamara::onStep() {
  eng::Engine& e = engine();
  MatchGlobals& g = globals(e);
  // Back in a fight that was left through the pause screen's exit: start it over.
  // The rest of this step still runs; the fresh room comes at the end of the frame.
  if (g.Rpersistent) {
    // Cleared before the restart, or the fresh room's first step would restart it again.
    g.Rpersistent = false;
    e.setRoomKept(e.room(), false);
    e.restartRoom();
  }
  placeView();
  runIntro();
  watchKnockOut();
}

void objCamara::placeView() {
  eng::Engine& e = engine();
  eng::View& v = e.view();
  v.w = kFightViewW;
  v.h = kFightViewH;
  switch (special) {
    case CameraMode::Fight:
    case CameraMode::Intro: {
      v.followType = nullptr;
      v.followInstance = id();
      objPlayer1* p1 = playerOne(e);
      objPlayer2* p2 = opponent(e);
      // With a fighter absent the centre stays where it last was. Fighters at x 300 and 500 put it
      // at 400, and the view's left edge at 400 - 240 = 160.
      if (p1 && p2) {
        x = (p1->x + p2->x) / 2;
        y = (p1->y + p2->y) / 2;
      }
      // Held inside the room, in this order: a room narrower than the view ends
      // with its left edge at width - 480.
      v.x = x - v.w / 2;
      v.y = y - v.h / 2;
      if (v.x < 0) v.x = 0;
      if (v.y < 0) v.y = 0;
      if (v.x + v.w > e.roomWidth()) v.x = e.roomWidth() - v.w;
      if (v.y + v.h > e.roomHeight()) v.y = e.roomHeight() - v.h;
      v.clampToRoom = true;
      break;
    }
    case CameraMode::FollowPlayerOne:
      v.followInstance = eng::InstanceId::none();
      v.followType = &eng::typeOf<objPlayer1>();
      v.clampToRoom = true;
      break;
    case CameraMode::FollowOpponent:
      v.followInstance = eng::InstanceId::none();
      v.followType = &eng::typeOf<objPlayer2>();
      v.clampToRoom = true;
      break;
  }
}

void objCamara::runIntro() {
  eng::Engine& e = engine();
  if (globals(e).round1 != 1) return;
  if (introCount < kIntroFrames) {
    if (RoundAudio) {
      RoundAudio = false;
      playSound(e, "soundRoundOne");
    }
    // Set again on each counted step, so a close-up asked for during the intro does not last. The
    // count takes 100 steps; the step after them switches to Fight.
    special = CameraMode::Intro;
    ++introCount;
  } else if (special == CameraMode::Intro) {
    // Reached only while the mode is still Intro, so a close-up set later by a special move is
    // left alone.
    if (!soundPlaying(e, "soundFight")) playSound(e, "soundFight");
    special = CameraMode::Fight;
  }
}

void objCamara::watchKnockOut() {
  eng::Engine& e = engine();
  objPlayer1* p1 = playerOne(e);
  objPlayer2* p2 = opponent(e);
  if (!p1 || !p2) return;  // a fight room turned back for want of its fighters
  const SharedStates& s = sharedStates();
  MatchGlobals& g = globals(e);
  // In a tournament only the health carried from fight to fight decides player one's knock-out.
  const double playerOneHealth = e.room() == rooms::Fight_Tournament ? g.hp : p1->hp;
  // Player one is tested first and this branch returns: with both at 0 or below, the opponent side
  // wins.
  if (playerOneHealth <= 0) {
    if (p1->state != s.PlayerState_Dead) p1->state = s.PlayerState_Dead;
    if (p2->state != s.EnemyState_Win) {
      p2->state = s.EnemyState_Win;
      playSound(e, "soundPlayer2Wins");
    }
    // Needs exactly 100 health and waits until the win sound has ended. The check runs every step,
    // so the second sound follows on a later one, and the flag keeps it to a single play.
    if (p2->hp == 100 && !soundPlaying(e, "soundPlayer2Wins") && RoundAudio2) {
      RoundAudio2 = false;
      playSound(e, "soundFlawlessVictory");
    }
    player2Won = true;
    return;
  }
  if (p2->hp <= 0) {
    if (p2->state != s.EnemyState_Dead) {
      p2->state = s.EnemyState_Dead;
      playSound(e, "soundPlayer1Wins");
    }
    // The fighter's own health, also in a tournament.
    if (p1->hp == 100 && !soundPlaying(e, "soundPlayer1Wins") && RoundAudio2) {
      RoundAudio2 = false;
      playSound(e, "soundFlawlessVictory");
    }
    if (p1->state != s.PlayerState_Win) p1->state = s.PlayerState_Win;
    player1Won = true;
  }
}

void objCamara::onTimer(int index) {
  if (index == kRefereeEndTimer) endFight();
}

void objCamara::endFight() {
  eng::Engine& e = engine();
  MatchGlobals& g = globals(e);
  if (g.round1 != 1) return;
  const eng::RoomId here = e.room();
  e.setRoomKept(here, false);
  e.audio().stopAll();
  if (here != rooms::Fight_Tournament) {
    e.ads().show();
    e.gotoRoom(rooms::Character_Select_LocalVS);
    return;
  }
  if (player2Won) {
    // Looked up by name: when no such type is found, the way back to the selection screen goes on
    // without it.
    if (const eng::ObjectType* inter = eng::ObjectType::find("obj_inter")) e.create(*inter, x, y);
    e.ads().show();
    e.gotoRoom(rooms::Character_Select_Tournament);
    return;
  }
  if (g.music) playSoundAlways(e, "music2", 1, true);
  // Positions 0 to 13 index the 14 entries of buildTournamentList. A win with 50 health carries 64
  // into the next fight; 90 is capped at 100.
  if (g.i < kLastTournamentPosition) {
    g.i += 1;
    g.hp = std::min(100.0, g.hp + kTournamentHealthBack);
    e.restartRoom();
  } else {
    g.i = 0;
    e.ads().show();
    e.gotoRoom(rooms::Character_Select_Tournament);
  }
}

void objCamara::onKeyPress(eng::Key key) {
  if (key == eng::Key::F5) engine().restartGame();
}

void objCamara::onDrawGui(eng::Draw& d) {
  if (const auto& stick = engine().stick()) stick->draw(d);
  drawHud(engine(), *this, d);
}

void objCamara::traceFields(eng::JsonObject& out) const {
  out.add("special", cameraModeCode(special));
  out.add("transparence", transparence());
  out.add("player1Won", player1Won);
  out.add("player2Won", player2Won);
  out.add("timer0", timer(kRefereeEndTimer));
}

objCamara* referee(const eng::Engine& engine) { return engine.first<objCamara>(); }

}  // namespace duel
