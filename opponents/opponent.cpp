/*
 * Runs a computer opponent from its creation through its steps, timers and poses, and keeps the
 * registry that turns move names into states. setupOpponents has to come first: it defines the
 * object types, registers the moves and demands their art. onCreate then fills the opponent's
 * slots by looking up each planned name, so a move registered later does not reach an opponent
 * that already exists. During the fight one timer calls for decisions, while others give back
 * permissions or end a hurt or block.
 */
#include "opponents/opponent.h"

#include <map>
#include <memory>

#include "fighter/body.h"
#include "fighter/controls.h"
#include "fighter/fighter_types.h"
#include "fighter/generic_states.h"
#include "opponents/decision.h"
#include "opponents/ia_states.h"
#include "opponents/moves_tables.h"
#include "opponents/powers.h"

namespace duel {

namespace {

// Built on the first call, so it is ready whichever code registers first. std::less<> lets find
// take a string_view without building a std::string.
std::map<std::string, StateRef, std::less<>>& moveRegistry() {
  static std::map<std::string, StateRef, std::less<>> moves;
  return moves;
}

// Entry k belongs to roster row k, and the roster must fit in the 16 entries. They stay null until
// defineTypesOnce has run.
std::array<const eng::ObjectType*, 16>& definedTypes() {
  static std::array<const eng::ObjectType*, 16> types{};
  return types;
}

// The static's initialiser runs a single time, so repeated set-up does not define the types again.
void defineTypesOnce() {
  static const bool defined = [] {
    std::span<const OpponentRow> roster = opponentRoster();
    for (std::size_t k = 0; k < roster.size(); ++k) {
      const OpponentRow* row = &roster[k];
      // The creator keeps the row's address, and so does each opponent it makes; the roster must
      // therefore outlive them all.
      definedTypes()[k] = &eng::ObjectType::define(std::string(row->name), &eng::typeOf<objPlayer2>(),
                                                   [row] { return std::make_unique<ComputerOpponent>(*row); });
    }
    return true;
  }();
  (void)defined;
}

// Sounds the opponents' own code plays.
constexpr std::string_view kSounds[] = {"soundKi"};

}  // namespace

// ------------------------------------------------------------------ creation

void ComputerOpponent::onCreate() {
  using namespace opponent_start;
  isIA = true;
  state = states::IAState_Normal;
  action = Action::Idle;
  facing = 1;
  grounded = false;
  xspeed = 0;
  yspeed = 0;
  lastSpeed = 0;
  hp = kHp;
  ki = kKi;
  form = 0;
  formMax = row_->formMax;
  canShoot = true;
  canHurt = true;
  // Only the first hit is open at the start; the combo window timer restores this same pattern.
  canAttack = true;
  canAttack2 = false;
  canAttack3 = false;
  combo = 0;
  canTeleport = true;
  run_speed = kRunSpeed;
  grav = kGrav;
  jump_height = kJumpHeight;
  jump_number = 1;
  jump_current = 0;
  const auto& plan = slotPlan();
  // A planned name that is empty or not registered leaves its slot as none; unfilledMoveSlots
  // reports the second case.
  for (int s = 0; s < kSlotCount; ++s)
    slotOf(*this, static_cast<Slot>(s)) = opponentMove(plan[static_cast<std::size_t>(s)]);

  // A form without a pose table keeps hasPoses_ false, and selectPose then leaves the current pose
  // alone.
  for (int f = 0; f < 2; ++f) {
    if (std::optional<PoseSpecTable> specs = poseTable(f)) {
      poses_[f] = resolvePoses(engine(), *specs);
      hasPoses_[f] = true;
    }
  }
  // Drawn ahead while the fight begins, where the window has a thread for it.
  std::vector<eng::SpriteId> poses;
  for (int f = 0; f < 2; ++f)
    if (hasPoses_[f])
      for (const PoseRow& p : poses_[f])
        poses.insert(poses.end(), {p.sprite, p.walkOther});
  engine().sprites().wishAhead(poses);
  // The idle pose from the first frame on; its mask is the body for good.
  takeBody(poses_[0][static_cast<std::size_t>(actionCode(Action::Idle))].sprite);
}

// ------------------------------------------------------------------ step

void ComputerOpponent::onStep() { runStep(row_->controls == ControlVariant::Full); }

void ComputerOpponent::runStep(bool fullControls) {
  StepRules rules;
  rules.other = &eng::typeOf<objPlayer1>();
  if (fullControls) {
    rules.controls = ControlSource::SecondPlayer;
    rules.pause = PauseBy::Opponent;
  } else {
    rules.controls = ControlSource::RightKeysOnly;
  }
  fighterStep(*this, rules);
}

bool ComputerOpponent::inSpecialOrTransformation() const {
  if (state == states::EnemyState_Special1Hold || state == states::EnemyState_Special2Hold) return true;
  for (Slot s : {Slot::form0special1, Slot::form0special2, Slot::form1special1, Slot::form1special2, Slot::transform}) {
    const StateRef& slot = slotOf(*this, s);
    // An unfilled slot is skipped, so it can never match a state that is itself none. Both forms'
    // slots are tested whatever the current form.
    if (slot.isSet() && state == slot) return true;
  }
  return false;
}

void ComputerOpponent::onTimer(int index) {
  using namespace fighter_timer;
  switch (index) {
    case kShoot: canShoot = true; break;
    case kComboWindow:
      canAttack = true;
      canAttack2 = false;
      canAttack3 = false;
      combo = 0;
      break;
    case kHurt:
      // Specials, holds and transformations end by themselves.
      if (inSpecialOrTransformation()) break;
      // The skipped case above leaves the decision timer as it was; only an ordinary recovery
      // restarts it.
      setTimer(kDecision, decision_timing::kNextDecision);
      state = states::IAState_Normal;
      break;
    case kDecision: decide(*this, *row_); break;
    case kBeamHurt: canHurt = true; break;
    case kTeleport: canTeleport = true; break;
    case kBlockDamage: {
      canHurt = true;
      // Looked up at this moment, not kept in a slot. If the block state is not registered, the
      // opponent goes to EnemyState_Normal even while Block is held.
      const StateRef block = opponentMove("EnemyState_Block");
      const bool blocking = block.isSet() && secondPlayerHeld(engine().input(), Control::Block);
      state = blocking ? block : states::EnemyState_Normal;
      break;
    }
    default: break;
  }
}

void ComputerOpponent::onKeyPress(eng::Key key) {
  if (!answersDeveloperKeys()) return;
  StateRef next;
  switch (key) {
    case eng::Key::V:
      if (form == 0) next = form0special2;
      if (form == 1) next = form1special2;
      break;
    case eng::Key::C:
      if (form == 0) next = form0special1;
      if (form == 1) next = form1special1;
      break;
    case eng::Key::B:
      // A third form has no poses: the transformation stops at formMax.
      if (form < formMax) next = transform;
      break;
    default: return;
  }
  // Still none when the form has no such special, the slot is unfilled or the form is at formMax;
  // then neither the state nor the decision timer is touched.
  if (next.isNone()) return;
  state = next;
  setTimer(fighter_timer::kDecision, 0);
}

bool developerKeyReached(const eng::Engine& engine) {
  const auto* o = dynamic_cast<const ComputerOpponent*>(opponent(engine));
  // The cast gives null both for no opponent and for one of another type, so either answers false.
  if (!o || !o->answersDeveloperKeys()) return false;
  const eng::Input& in = engine.input();
  return in.keyPressed(eng::Key::V) || in.keyPressed(eng::Key::C) || in.keyPressed(eng::Key::B);
}

// ------------------------------------------------------------------ poses

void ComputerOpponent::selectPose() {
  // With formMax 0 table 0 serves whatever form says; otherwise the form picks the table, and a
  // form beyond 1 keeps the pose it had.
  const int table = formMax == 0 ? 0 : form;
  if (table != 0 && table != 1) return;
  if (!hasPoses_[table]) return;
  const int code = actionCode(action);
  if (code < 0 || code >= kActionCount) return;
  const objPlayer1* p1 = playerOne(engine());
  // Without player one its own x is passed, as if the other fighter stood on the same spot.
  showPose(*this, poses_[table][static_cast<std::size_t>(code)], p1 ? p1->x : x);
}

// ------------------------------------------------------------------ set-up

const eng::ObjectType* opponentType(FighterNumber n) {
  std::span<const OpponentRow> roster = opponentRoster();
  for (std::size_t k = 0; k < roster.size(); ++k)
    if (roster[k].number == n) return definedTypes()[k];
  return nullptr;
}

void registerOpponentMove(StateRef state) {
  // A name registered twice keeps the later state, so registering the same tables again changes
  // nothing.
  if (state.isSet()) moveRegistry()[std::string(state.name())] = state;
}

// Empty and unknown names both give none; a caller that must tell them apart checks the name
// itself, as appendUnfilledSlots does.
StateRef opponentMove(std::string_view name) {
  if (name.empty()) return StateRef::none();
  auto it = moveRegistry().find(name);
  return it == moveRegistry().end() ? StateRef::none() : it->second;
}

// Slots already filled keep their state; only later lookups miss it.
void forgetOpponentMove(std::string_view name) {
  auto it = moveRegistry().find(name);
  if (it != moveRegistry().end()) moveRegistry().erase(it);
}

void appendUnfilledSlots(std::string_view object, const std::array<std::string, kSlotCount>& plan,
                         std::vector<std::string>& out) {
  for (int s = 0; s < kSlotCount; ++s) {
    const std::string& name = plan[static_cast<std::size_t>(s)];
    if (!name.empty() && opponentMove(name).isNone())
      out.push_back(std::string(object) + "." + std::string(slotName(static_cast<Slot>(s))));
  }
}

std::vector<std::string> unfilledMoveSlots() {
  std::vector<std::string> out;
  for (const OpponentRow& row : opponentRoster()) appendUnfilledSlots(row.name, plannedSlots(row), out);
  return out;
}

void setupOpponents(eng::Engine& engine) {
  // Must come before the loop below, since opponentType reads the types defined here.
  defineTypesOnce();
  for (const OpponentRow& row : opponentRoster())
    if (!fighterRegistry().has(row.number)) fighterRegistry().set(row.number, opponentType(row.number));
  sharedStates().IAState_Normal = states::IAState_Normal;
  registerOpponentMoves();

  for (const OpponentRow& row : opponentRoster())
    for (const std::string& name : poseSpriteNames(row)) engine.sprites().require(name);
  for (std::string_view sound : kSounds) engine.sounds().require(sound);
  requireOpponentMoveArt(engine);
  setupOpponentSpecials(engine);
}

}  // namespace duel
