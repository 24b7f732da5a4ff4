/*
 * Builds the player-two fighters on top of ComputerOpponent and enters them in the game.
 * setupPlayerTwo defines one object type for each roster row, registers it where its number is
 * free, registers the moves, then requires the art and sets up the specials. The types come first
 * because playerTwoType reads them from a shared array filled in roster order. A created fighter
 * runs the inherited code with the start values, timers, slots and poses chosen here.
 */
#include "player_two/player_two.h"

#include <memory>

#include "arena/camera_mode.h"
#include "fighter/generic_states.h"
#include "player_two/moves_tables.h"
#include "player_two/poses.h"
#include "player_two/powers.h"

namespace duel {

namespace {

std::array<const eng::ObjectType*, 8>& definedTypes() {
  static std::array<const eng::ObjectType*, 8> types{};
  return types;
}

void defineTypesOnce() {
  static const bool defined = [] {
    std::span<const PlayerTwoRow> roster = playerTwoRoster();
    for (std::size_t k = 0; k < roster.size(); ++k) {
      // The creating lambda keeps this pointer, so the roster rows must outlive the type.
      const PlayerTwoRow* row = &roster[k];
      // Stored at the roster index, by which playerTwoType finds it again; the array has room for
      // eight.
      definedTypes()[k] = &eng::ObjectType::define(std::string(row->name), &eng::typeOf<objPlayer2>(),
                                                   [row] { return std::make_unique<PlayerTwoFighter>(*row); });
    }
    return true;
  }();
  (void)defined;
}

}  // namespace

void PlayerTwoFighter::onCreate() {
  // The base runs first, so the values below stand over whatever it sets.
  ComputerOpponent::onCreate();
  isIA = false;
  state = states::EnemyState_Normal;
  run_speed = player_two_start::kRunSpeed;
  jump_height = player_two_start::kJumpHeight;
}

void PlayerTwoFighter::onStep() { runStep(/*fullControls=*/true); }

void PlayerTwoFighter::onTimer(int index) {
  using namespace fighter_timer;
  switch (index) {
    case kHurt:
      // Whatever runs gives way, specials and holds too; only a transformation
      // ends by itself, with the close-up it holds.
      if (transform.isSet() && state == transform) break;
      // The cut state held the opponent's close-up: it ends with it.
      if (cameraMode(engine()) == CameraMode::FollowOpponent) setCameraMode(engine(), CameraMode::Fight);
      state = states::EnemyState_Normal;
      break;
    case kDecision: break;  // no decision: the fighter stays idle
    default: ComputerOpponent::onTimer(index); break;
  }
}

// The empty override keeps the inherited key handling from running.
void PlayerTwoFighter::onKeyPress(eng::Key) {}

const std::array<std::string, kSlotCount>& PlayerTwoFighter::slotPlan() const { return plannedSlots(*p2row_); }

std::optional<PoseSpecTable> PlayerTwoFighter::poseTable(int form) const { return poseSpecs(*p2row_, form); }

const eng::ObjectType* playerTwoType(FighterNumber n) {
  std::span<const PlayerTwoRow> roster = playerTwoRoster();
  for (std::size_t k = 0; k < roster.size(); ++k)
    if (roster[k].number == n) return definedTypes()[k];
  return nullptr;
}

std::vector<std::string> unfilledPlayerTwoSlots() {
  std::vector<std::string> out;
  for (const PlayerTwoRow& row : playerTwoRoster()) appendUnfilledSlots(row.name, plannedSlots(row), out);
  return out;
}

void setupPlayerTwo(eng::Engine& engine) {
  defineTypesOnce();
  // A number already taken keeps its type, so a second call changes nothing here. Before
  // defineTypesOnce has run, playerTwoType would give nullptr.
  for (const PlayerTwoRow& row : playerTwoRoster())
    if (!fighterRegistry().has(row.number)) fighterRegistry().set(row.number, playerTwoType(row.number));
  registerPlayerTwoMoves();
  for (const PlayerTwoRow& row : playerTwoRoster())
    for (const std::string& name : poseSpriteNames(row)) engine.sprites().require(name);
  requirePlayerTwoMoveArt(engine);
  setupPlayerTwoSpecials(engine);
}

}  // namespace duel
