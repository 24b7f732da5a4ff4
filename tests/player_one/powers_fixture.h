#pragma once
// A fight with one of player one's real characters against the stand-in, for
// the special moves: who holds a special, how to start it, and what its
// frames spent.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "fighter/generic_states.h"
#include "match/fight_rooms.h"
#include "player_one/poses.h"
#include "player_one/powers.h"
#include "tests/fighter/powers_fixture.h"
#include "tests/player_one/moves_fixture.h"

namespace duel::testing {

namespace sp = player_one::specials;

struct Holder {
  FighterNumber number{0};
  int form = 0;
  player_one::Slot slot = player_one::Slot::form0special1;
};

// Character `n` in `form`, special 1 or 2.
inline Holder held(FighterNumber n, int form, int special) {
  using player_one::Slot;
  const Slot slot = form == 0 ? (special == 1 ? Slot::form0special1 : Slot::form0special2)
                              : (special == 1 ? Slot::form1special1 : Slot::form1special2);
  return {n, form, slot};
}

// The sounds a special starts on its first frame: none, the charge-up, or the
// teleport sound set (sound 1, the charge-up, the teleport).
enum class Sounds { none, chargeUp, teleportSet };
// The speeds its frames stop: both, or the horizontal one only.
enum class Stops { both, xOnly };

// Special poses play at 10 images per second, but for three.
inline double specialPosePerSecond(const Holder& h) {
  using namespace fighter_numbers;
  using player_one::Slot;
  if (h.number == objPlayer1Fighter2 && h.slot == Slot::form1special2) return 6;
  if ((h.number == objLucrane1 || h.number == objPyndor1) && h.slot == Slot::form0special2) return 8;
  return 10;
}

// The first character, form and slot that hold `state`.
inline std::optional<Holder> holderOf(std::string_view state) {
  using player_one::Slot;
  for (const player_one::RosterRow& r : player_one::kRoster)
    for (int form = 0; form <= r.formMax; ++form)
      for (Slot s : form == 0 ? std::array{Slot::form0special1, Slot::form0special2}
                              : std::array{Slot::form1special1, Slot::form1special2})
        if (player_one::intendedState(r, s) == state) return Holder{r.number, form, s};
  return std::nullopt;
}

class SpecialsTest : public SpecialsFixture<MovesTest> {
 protected:
  SpecialsTest() : SpecialsFixture(Side::PlayerOne) {}
  Fighter& user() override { return hero(); }

  // A fight with the holder of `state`, standing at 700 with the stand-in at
  // `foeX`, ki 100, the special entered (it runs first in the next frame).
  void begin(std::string_view state, double foeX = 1100) {
    const auto h = holderOf(state);
    ASSERT_TRUE(h) << state;
    begin(*h, state, foeX);
  }
  // The same with the holder named.
  void begin(const Holder& h, std::string_view state, double foeX = 1100) {
    fight(h.number, foeX);
    PlayerOneCharacter& f = hero();
    f.form = h.form;
    f.ki = 100;
    special_ = f.*player_one::slotMember(h.slot);
    ASSERT_EQ(special_.name(), state) << fighterTypeName(h.number) << "." << player_one::slotName(h.slot)
                                      << ": the special it holds";
    f.state = special_;
    holder_ = h;
    images_.clear();
    ki_.clear();
    kiAtStart_ = f.ki;
  }

  void afterStep() override { ki_.push_back(hero().ki); }
  // The frames (counted from the first of the special) on which ki fell by the cost,
  // less what the frame's own hits gave back.
  std::vector<int> framesSpending() const {
    std::vector<int> out;
    for (std::size_t k = 0; k < ki_.size(); ++k) {
      const double before = k == 0 ? kiAtStart_ : ki_[k - 1];
      if (before - ki_[k] > specials::kCost / 2) out.push_back(static_cast<int>(k) + 1);
    }
    return out;
  }
  // The frames until image `image` of the special's pose, the first frame being on image 0.
  int framesTo(double image) const {
    return static_cast<int>(std::ceil(image * 30 / specialPosePerSecond(holder_) - 1e-6)) + 1;
  }

  // How often each entry sound started since the sounds were last forgotten.
  void expectEntrySounds(Sounds entry, const std::string& at) const {
    EXPECT_EQ(probe_.startedInAll("soundDrask"), entry == Sounds::none ? 0 : 1) << at << ": entry sounds, charge-up";
    EXPECT_EQ(probe_.startedInAll(art::kSpecialSound1), entry == Sounds::teleportSet ? 1 : 0)
        << at << ": entry sounds, sound 1";
    EXPECT_EQ(probe_.startedInAll("soundTeleport"), entry == Sounds::teleportSet ? 1 : 0)
        << at << ": entry sounds, teleport";
  }
  // Begins `state` again with the fighter moving and checks what its first frame stops.
  void expectSpeedStop(const Holder& h, std::string_view state, Stops stop) {
    begin(h, state);
    foeWithoutBody();
    hero().xspeed = 4;
    hero().yspeed = -3;
    step();
    EXPECT_EQ(hero().xspeed, 0) << state << ": speeds stopped";
    EXPECT_EQ(hero().yspeed, stop == Stops::both ? 0 : -3) << state << ": speeds stopped";
  }

  // A hit on player one from the opponent side's first hitbox kind.
  void hitHero() {
    createHitbox(engine(), HitKind::objHitbox1, hero().x, hero().y, engine().sprites().require("Fighter1Form0Idle"), 0,
                 1);
  }

  Holder holder_;
  std::vector<double> ki_;
  double kiAtStart_ = 0;
};

}  // namespace duel::testing
