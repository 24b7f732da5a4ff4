/*
 * Supplies the pose names, the trace of a fighter's fields, and the lookups of the two fighters
 * and the shared states. A trace gets the short set of fields each time, and the rest only when
 * the output asks for it in full. The shared states are one object handed out by reference, so a
 * handle assigned through it is what later callers read.
 */
#include "fighter/record.h"

#include <string>

#include "platform/json.h"

namespace duel {

std::string_view actionPoseName(Action a) {
  // Indexed by action code, so the order must follow Action: code 16 gives Combo2Attack4, ahead of
  // Combo2Attack1 at 17. Codes 20 and 21, 22 and 23, and 24 and 25 share a pose.
  static constexpr std::array<std::string_view, kActionCount> kNames = {
      "Entrance",      "Idle",          "Left",          "Right",         "Up",
      "Down",          "Shoot",         "Special1",      "Special2",      "Special1Hold",
      "Special2Hold",  "Combo1Attack1", "Combo1Attack2", "Combo1Attack3", "Combo1Attack4",
      "Combo1Attack5", "Combo2Attack4", "Combo2Attack1", "Combo2Attack2", "Combo2Attack3",
      "AirBlock",      "AirBlock",      "Block",         "Block",         "Charge",
      "Charge",        "Damage1",       "Damage4",       "Damage3",       "Damage2",
      "Dead",          "Teleport",      "Transform",     "Win"};
  // A value cast from outside 0 to 33 gets an empty name instead of reading past the table.
  int code = actionCode(a);
  if (code < 0 || code >= kActionCount) return "";
  return kNames[static_cast<std::size_t>(code)];
}

void Fighter::traceFields(eng::JsonObject& out) const {
  out.add("state", state.name());
  out.add("action", actionCode(action));
  out.add("hp", hp);
  out.add("ki", ki);
  out.add("form", form);
  out.add("sprite", sprite().valid() ? engine().sprites().name(sprite()) : std::string_view("none"));
  out.add("image", image());
  if (!out.full()) return;
  // The rest of the record, for the per-frame state sum.
  out.add("facing", facing);
  out.add("grounded", grounded);
  out.add("xspeed", xspeed);
  out.add("yspeed", yspeed);
  out.add("lastSpeed", lastSpeed);
  out.add("formMax", formMax);
  out.add("combo", combo);
  out.add("canAttack", canAttack);
  out.add("canAttack2", canAttack2);
  out.add("canAttack3", canAttack3);
  out.add("canShoot", canShoot);
  out.add("canTeleport", canTeleport);
  out.add("canHurt", canHurt);
  out.add("run_speed", run_speed);
  out.add("grav", grav);
  out.add("jump_height", jump_height);
  out.add("jump_number", jump_number);
  out.add("jump_current", jump_current);
  out.add("keepTransformSound", keepTransformSound);
  const InputFlags& in = inputs();
  // One digit per control in this order: right and attack alone give 0100100000000.
  const bool flags[] = {in.input_left,   in.input_right,    in.input_down,      in.input_jump,    in.input_attack,
                        in.input_ki,     in.input_block,    in.input_charge,    in.input_teleport, in.input_transform,
                        in.input_special1, in.input_special2, in.input_pause};
  std::string held;
  for (bool f : flags) held += f ? '1' : '0';
  out.add("inputs", held);
  // An unset slot is listed as none, not skipped, so a position in the list means the same slot
  // for every character.
  const StateRef* slots[] = {&attack,      &attack2,    &attack3,       &attack4,       &attack5,
                             &attackdown,  &airattack,  &airattack2,    &airattack3,    &charge,
                             &transform,   &form0special1, &form0special2, &form1special1, &form1special2};
  std::string names;
  for (const StateRef* slot : slots) {
    if (!names.empty()) names += ',';
    names += slot->name();
  }
  out.add("moves", names);
}

objPlayer1* playerOne(const eng::Engine& engine) { return engine.first<objPlayer1>(); }
objPlayer2* opponent(const eng::Engine& engine) { return engine.first<objPlayer2>(); }

SharedStates& sharedStates() {
  static SharedStates states;
  return states;
}

}  // namespace duel
