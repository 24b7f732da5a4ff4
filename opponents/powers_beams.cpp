// The computer opponents' held beams: a head with its aura trail flies from the
// hand toward player one, with the beam's body and a flash, while the fighter
// holds its pose. One row per state.
#include "fighter/powers_shorthand.h"
#include "opponents/powers.h"

namespace duel::opponents::specials {

namespace {

using namespace shared::beams;
using namespace shared::shorthand;

// The rows with the charge-up stop it on their release and play the hold sound.
// clang-format off
constexpr shared::BeamRow kBeamRows[] = {
    {.state = "IAState_Fighter1Form0Special1",    .slot = 1, .entry = chargeUp, .release = 7,  .sound = drask, .shot = kDrask,                .rules = &kRules},
    {.state = "EnemyState_Fighter1Form1Special1", .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = atSpeed(kDrask, 18),   .wall = always, .rules = &kRules},
    {.state = "IAState_TorvikIxaSpecial1",        .slot = 1, .entry = none,     .release = 8,  .sound = thalm, .shot = kPellorGun,            .cameraBack = true, .wall = always, .rules = &kRules},
    {.state = "IAState_TorvikIxa2Special1",       .slot = 1, .entry = none,     .release = 10, .sound = thalm, .shot = kPellorGun,            .cameraBack = true, .wall = always, .rules = &kRules},
    {.state = "IAState_LucraneForm0Special2",     .slot = 2, .entry = none,     .release = 5,  .sound = thalm, .shot = kPellorGunFar,         .wall = always, .rules = &kRules},
    {.state = "IAState_QuenlarIxaSpecial1",       .slot = 1, .entry = chargeUp, .release = 14, .sound = drask, .shot = kCorusk,               .cameraBack = true, .rules = &kRules},
    {.state = "IAState_SelwykSpecial1",           .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = kSelwyk,               .wall = always, .rules = &kRules},
    {.state = "IAState_RamselOrn4Special1",       .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = atSpeed(kReddrask, 36), .rules = &kRules},
    {.state = "IAState_NerithSpecial1",           .slot = 1, .entry = chargeUp, .release = 8,  .sound = drask, .shot = atSpeed(kRosedrask, 36), .rules = &kRules},
    {.state = "IAState_NerithUlmSpecial1",        .slot = 1, .entry = chargeUp, .release = 9,  .sound = drask, .shot = atSpeed(kRosedrask, 36), .rules = &kRules},
    // Placed beside player one on image 5, then leaps past it; no charge-up, yet the hold sound.
    {.state = "IAState_RamselTezSpecial2",        .slot = 2, .entry = none,     .release = 19, .sound = drask, .shot = kAfterLeap,            .leapsFirst = true, .rules = &kRules},
};
// clang-format on

}  // namespace

std::span<const shared::BeamRow> beamRows() { return kBeamRows; }

}  // namespace duel::opponents::specials
