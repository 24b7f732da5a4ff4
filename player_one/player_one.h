#pragma once
// Player one's sixteen character objects: one class for all of them, one
// object type per roster row, children of objPlayer1.
#include <string>
#include <vector>

#include "fighter/record.h"
#include "platform/engine.h"
#include "player_one/poses.h"
#include "player_one/roster.h"

namespace duel {

class PlayerOneCharacter : public objPlayer1 {
 public:
  explicit PlayerOneCharacter(const player_one::RosterRow& row) : row_(&row) {}

  const player_one::RosterRow& row() const { return *row_; }

  void onCreate() override;
  void onTimer(int index) override;
  void onStep() override;
  void selectPose() override;
  void traceFields(eng::JsonObject& out) const override;

 private:
  const player_one::RosterRow* row_;
  player_one::PoseTables poses_;
};

// Defines the sixteen types (once per program), registers each at its number
// where no type stands there yet, and checks that every sprite of every pose
// table and both sound-slot sounds exist: a missing one stops the game with
// its name. Call after the art is installed.
void setupPlayerOne(eng::Engine& engine);

// The type of roster row `n` (defined on first use).
const eng::ObjectType& playerOneType(FighterNumber n);

}  // namespace duel
