#pragma once
// The computer opponents' special moves: held beams and free projectiles as
// one table row each over one frame, rushes as short lists of image events.
// They aim at player one, close the camera in on the opponent and hold in the
// opponent side's special holds.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/hitting.h"
#include "fighter/record.h"
#include "fighter/state.h"
#include "fighter/supers.h"
#include "platform/engine.h"

namespace duel::opponent_specials {

using specials::BeamShot;
using specials::Entry;
using specials::Do;
using specials::Event;
using specials::ProjectileShot;
using specials::Release;
using specials::RushHit;
using specials::RushRow;
using specials::Wall;
using specials::When;
using specials::kCost;
using specials::kSoundPriority;

// The opponent side's rules: camera mode 2, the left-hand head first, IAState_Normal after.
extern const specials::SideRules kRules;

struct BeamRow {
  std::string_view state;
  int slot;  // 1: pose 7, 2: pose 8; also the pair
  double release;
  bool cameraBack;
  Wall wall;
  Entry charge;  // ChargeUp: soundDrask on entry
  BeamShot shot;
  bool leapsFirst = false;  // placed beside player one on image 5, leaps past it on release
  const specials::SideRules* rules = &kRules;
};

enum class Placement { None, Above, Beside, Step };

struct ProjectileRow {
  std::string_view state;
  int slot;  // pose and hold
  int pair;  // the heads thrown (differs from `slot` for one special)
  Placement placement;
  double step;  // Step only, at image kStepImage
  double release;
  bool cameraBack;
  Wall wall;
  Entry charge;  // ChargeUp: soundDrask on entry
  Release sound;
  ProjectileShot shot;
  bool spends = true;
  const specials::SideRules* rules = &kRules;
};
inline constexpr double kStepImage = 5;

inline constexpr double kDrain = 0.35;
inline constexpr double kSlowDrain = 0.1;

std::span<const BeamRow> beamRows();
std::span<const ProjectileRow> projectileRows();
std::span<const RushRow> rushRows();
// The row of a computer special by state name, or nullptr.
const BeamRow* beamRow(std::string_view state);
const ProjectileRow* projectileRow(std::string_view state);
const RushRow* rushRow(std::string_view state);

void runBeam(Fighter& f);
void runProjectile(Fighter& f);
using specials::runRush;

StateRef stateOf(const BeamRow& row);
StateRef stateOf(const ProjectileRow& row);
using specials::stateOf;

// The highest image a special waits for (its pose needs more images), and its pose code.
double lastImageWaitedFor(const StateRef& special);
std::optional<Action> poseOfSpecial(const StateRef& special);

// Every sprite and sound these rows use, stopping with the name of one `engine` lacks.
void requireArt(const eng::Engine& engine, std::span<const BeamRow> beams, std::span<const ProjectileRow> projectiles,
                std::span<const RushRow> rushes);

}  // namespace duel::opponent_specials

namespace duel {

// Registers every computer special under its name (filling the move slots) and
// stops the game with the name of any sprite or sound they use that `engine` lacks.
void setupOpponentSpecials(eng::Engine& engine);

}  // namespace duel
