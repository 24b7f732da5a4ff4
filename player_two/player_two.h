#pragma once
// The player-two fighters: eight opponent-side characters laid out for a
// second human player. Each is its computer twin with the player-two
// creation values, slots, timers and poses; no room of the game creates one.
#include <string>
#include <vector>

#include "opponents/opponent.h"
#include "player_two/roster.h"

namespace duel {

class PlayerTwoFighter : public ComputerOpponent {
 public:
  explicit PlayerTwoFighter(const PlayerTwoRow& row) : ComputerOpponent(twinOf(row)), p2row_(&row) {}
  const PlayerTwoRow& playerTwoRow() const { return *p2row_; }

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void onKeyPress(eng::Key key) override;
  bool answersDeveloperKeys() const override { return false; }

 protected:
  const std::array<std::string, kSlotCount>& slotPlan() const override;
  std::optional<PoseSpecTable> poseTable(int form) const override;

 private:
  const PlayerTwoRow* p2row_;
};

// The object type of a player-two number (defined by setupPlayerTwo), or nullptr.
const eng::ObjectType* playerTwoType(FighterNumber n);

// "objPlayer2Fighter1.attack", ...: every slot meant to hold a move whose state is not registered.
std::vector<std::string> unfilledPlayerTwoSlots();

// Defines the eight types (once per program), registers each at its number
// where the number names no type yet, registers their moves and checks that
// every sprite and sound they use exists, stopping with the name if not.
void setupPlayerTwo(eng::Engine& engine);

}  // namespace duel
