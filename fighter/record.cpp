#include "fighter/record.h"

#include "platform/json.h"

namespace duel {

std::string_view actionPoseName(Action a) {
  static constexpr std::array<std::string_view, kActionCount> kNames = {
      "Entrance",      "Idle",          "Left",          "Right",         "Up",
      "Down",          "Shoot",         "Special1",      "Special2",      "Special1Hold",
      "Special2Hold",  "Combo1Attack1", "Combo1Attack2", "Combo1Attack3", "Combo1Attack4",
      "Combo1Attack5", "Combo2Attack4", "Combo2Attack1", "Combo2Attack2", "Combo2Attack3",
      "AirBlock",      "AirBlock",      "Block",         "Block",         "Charge",
      "Charge",        "Damage1",       "Damage4",       "Damage3",       "Damage2",
      "Dead",          "Teleport",      "Transform",     "Win"};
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
}

objPlayer1* playerOne(const eng::Engine& engine) { return engine.first<objPlayer1>(); }
objPlayer2* opponent(const eng::Engine& engine) { return engine.first<objPlayer2>(); }

SharedStates& sharedStates() {
  static SharedStates states;
  return states;
}

}  // namespace duel
