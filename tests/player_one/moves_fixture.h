#pragma once
// A fight with one of player one's real characters against the stand-in
// opponent, the round intro already over, for the combo, charge and
// transformation tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/rooms.h"
#include "fighter/hitting.h"
#include "fighter/moves.h"
#include "match/camera.h"
#include "player_one/moves_tables.h"
#include "tests/player_one/fixture.h"

namespace duel::testing {

class MovesTest : public PlayerOneTest {
 protected:
  // A fresh fight room with character n, the intro skipped and the fighter
  // standing on the floor; the stand-in stands at `foeX` on the floor line.
  void fight(FighterNumber n, double foeX = 1100) {
    if (engine().room() == rooms::Fight_LocalVS) {
      engine().gotoRoom(rooms::MainMenu);
      runner.step();
    }
    enterFight(n);
    objCamara& r = *referee(engine());
    r.introCount = kIntroFrames;
    r.special = CameraMode::Fight;
    foe().x = foeX;
    foe().y = hero().y;
    frames(20);
    ASSERT_TRUE(hero().grounded);
    ASSERT_EQ(hero().state, states::PlayerState_Normal);
    foe().y = hero().y;
  }

  // The stand-in without a body: no hit reaches it and nothing stops against it.
  void foeWithoutBody() { foe().setSprite(eng::SpriteId::none()); }

  // One frame, keeping the names of the sounds it started.
  void frame() {
    runner.step();
    for (const eng::SoundCall& c : runner.lastSoundCalls())
      if (c.kind == eng::SoundCall::Kind::Play) started_.push_back(engine().sounds().name(c.sound));
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  void press(eng::Key k) {
    runner.keyDown(k);
    frame();
    runner.keyUp(k);
  }
  // How often `sound` started since the last look, and forget them.
  int startedSince(std::string_view sound) {
    const auto n = std::count(started_.begin(), started_.end(), sound);
    started_.clear();
    return static_cast<int>(n);
  }

  void clearHitboxes() { engine().destroyAll(hittingRoot(Side::PlayerOne)); }

  Hitbox* hitbox(HitKind kind) { return static_cast<Hitbox*>(engine().first(hitKindType(kind))); }
  CameraMode camera() { return cameraMode(engine()); }

 private:
  std::vector<std::string> started_;
};

}  // namespace duel::testing
