#pragma once
// The computer opponents: one class for all sixteen object types, each type
// defined from its roster row. Creation values, timers 0 to 6 (3 is the
// decision), the step, the developer keys and the pose choice.
#include <string>
#include <vector>

#include "fighter/record.h"
#include "opponents/poses.h"
#include "opponents/roster.h"
#include "platform/engine.h"

namespace duel {

class ComputerOpponent : public objPlayer2 {
 public:
  explicit ComputerOpponent(const OpponentRow& row) : row_(&row) {}
  const OpponentRow& row() const { return *row_; }

  void onCreate() override;
  void onStep() override;
  void onTimer(int index) override;
  void onKeyPress(eng::Key key) override;
  void selectPose() override;
  // Whether V, C and B start this fighter's specials and transformation.
  virtual bool answersDeveloperKeys() const { return row_->developerKeys; }

  // True while `state` is one of the character's specials (the set slots
  // only), its transformation or a special hold: timer 2 leaves those alone.
  bool inSpecialOrTransformation() const;

 protected:
  // What another side built on these opponents changes: the state each slot
  // takes and the pose table of each form.
  virtual const std::array<std::string, kSlotCount>& slotPlan() const { return plannedSlots(*row_); }
  virtual std::optional<PoseSpecTable> poseTable(int form) const { return poseSpecs(*row_, form); }
  // The step with the whole second-player controls and the pause, or the right key set alone.
  void runStep(bool fullControls);

 private:
  const OpponentRow* row_;
  PoseTable poses_[2]{};
  bool hasPoses_[2]{};
};

// True in a frame in which V, C or B went down while the opponent answers them.
bool developerKeyReached(const eng::Engine& engine);

// The object type of a computer-opponent number (defined by setupOpponents), or nullptr.
const eng::ObjectType* opponentType(FighterNumber n);

// Move states register here under their own names; a character's slot takes
// the state its roster row names once it is registered.
void registerOpponentMove(StateRef state);
StateRef opponentMove(std::string_view name);
// Takes a registered move back out (tests that stand in their own).
void forgetOpponentMove(std::string_view name);

// "objIAFighter1.attack", ...: every slot meant to hold a move whose state is not registered yet.
std::vector<std::string> unfilledMoveSlots();
// The same for one object's plan, appended to `out`.
void appendUnfilledSlots(std::string_view object, const std::array<std::string, kSlotCount>& plan,
                         std::vector<std::string>& out);

// Defines the sixteen types (once per program), registers each at its number
// where the number names no type yet (tests put their own stand-ins there),
// puts IAState_Normal among the shared states, and checks that every sprite
// and sound the opponents use exists in `engine`, stopping with the name if not.
void setupOpponents(eng::Engine& engine);

}  // namespace duel
