// Player one's held beams: a head with its aura trail flies from the hand,
// with a hand glow, while the fighter holds its pose. One row per state.
#include "fighter/powers_shorthand.h"
#include "player_one/powers.h"

namespace duel::player_one::specials {

namespace {

using namespace shared::beams;
using namespace shared::shorthand;

// Every one stops the charge-up on its release and plays the hold sound.
// clang-format off
constexpr shared::BeamRow kBeamRows[] = {
    {.state = "PlayerState_Fighter1Form0Special1", .slot = 1, .entry = chargeUp, .release = 7,  .sound = drask, .shot = kDrask,     .rules = &kRules},
    {.state = "PlayerState_Fighter1Form1Special1", .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = kDrask,     .rules = &kRules},
    {.state = "PlayerState_QuenlarIxaSpecial1",    .slot = 1, .entry = chargeUp, .release = 14, .sound = drask, .shot = kCorusk,    .rules = &kRules},
    {.state = "PlayerState_TorvikIxaSpecial1",     .slot = 1, .entry = none,     .release = 8,  .sound = drask, .shot = kPellorGun, .rules = &kRules},
    {.state = "PlayerState_TorvikIxa2Special1",    .slot = 1, .entry = none,     .release = 10, .sound = drask, .shot = kPellorGun, .rules = &kRules},
    {.state = "PlayerState_SelwykSpecial1",        .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = kSelwyk,    .rules = &kRules},
    {.state = "PlayerState_LucraneForm0Special2",  .slot = 2, .entry = none,     .release = 5,  .sound = drask, .shot = withoutFlash(kPellorGunFar), .rules = &kRules},
    {.state = "PlayerState_RamselOrn4Special1",    .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = kReddrask,  .rules = &kRules},
    {.state = "PlayerState_NerithSpecial1",        .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = kRosedrask, .rules = &kRules},
    {.state = "PlayerState_NerithUlmSpecial1",     .slot = 1, .entry = chargeUp, .release = 9,  .sound = drask, .shot = kRosedrask, .rules = &kRules},
    // Beside the opponent on image 5, then the jump past it on the release.
    {.state = "PlayerState_RamselTezSpecial2",     .slot = 2, .entry = teleport, .release = 19, .sound = drask, .shot = kAfterLeap,
     .leapsFirst = true, .rules = &kRules},
};
// clang-format on

}  // namespace

std::span<const shared::BeamRow> beamRows() { return kBeamRows; }

}  // namespace duel::player_one::specials
