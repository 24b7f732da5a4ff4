// Player one's projectile specials: a free projectile thrown from where the
// fighter stands, from above and beyond the opponent, from beyond it at the
// fighter's own height, or after a dash in front of it. One row per state.
#include "fighter/powers_shorthand.h"
#include "player_one/powers.h"

namespace duel::player_one::specials {

namespace {

using namespace shared::shorthand;

// ownHoldSound: player one's own hold sound after the head.
// clang-format off
constexpr shared::ProjectileRow kProjectileRows[] = {
    {.state = "PlayerState_Fighter1Form0Special2", .slot = 2, .pair = 2, .placement = kAbove, .entry = teleport, .release = 13, .sound = drask,
     .shot = {.dx = 10, .dy = -10, .sx = 36, .sy = 30, .sprite = "Solmara", .flash = true}, .rules = &kRules},
    {.state = "PlayerState_Fighter2Form0Special1", .slot = 1, .pair = 1, .entry = none, .release = 6, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_Fighter2Form1Special1", .slot = 1, .pair = 1, .entry = none, .release = 5, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_Fighter2Form0Special2", .slot = 2, .pair = 2, .stop = xOnly, .placement = kAbove, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 20, .dy = 6, .sx = 36, .sy = 30, .sprite = "sFighter2Special2", .left = kMirrored}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_QuenlarIxaSpecial2", .slot = 2, .pair = 2, .placement = shared::dashIn(35), .entry = teleport, .release = 10, .sound = drask,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "Solmara", .flash = true}, .ownHoldSound = true, .rules = &kRules},
    // Fires the special-2 pair yet holds for special 1: free on the frame after the release.
    {.state = "PlayerState_DashelSpecial1", .slot = 1, .pair = 2, .placement = kAbove, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 20, .dy = 6, .sx = 36, .sy = 30, .sprite = "sDashelSpecial"}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_TorvikIxaSpecial2", .slot = 2, .pair = 2, .placement = kAbove, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 20, .dy = 6, .sx = 36, .sy = 30, .sprite = "sFighter2Special2", .left = kMirrored}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_OrbecSpecial1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 7, .sound = drask,
     .shot = {.dx = 10, .dy = -6, .sx = 18, .sy = -15, .sprite = "sFighter2Special", .right = kUpsideDown, .left = kMirroredUpsideDown},
     .rules = &kRules},
    {.state = "PlayerState_OrbecSpecial2", .slot = 2, .pair = 2, .entry = chargeUp, .release = 4, .sound = drask,
     .shot = {.dx = 0, .dy = 0, .sx = 0, .sy = 0, .sprite = "OrbecSpecial2", .fightersOwnScale = true, .stillOn = 4}, .ownHoldSound = true,
     .rules = &kRules},
    {.state = "PlayerState_LucraneForm0Special1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 7, .sound = drask,
     .shot = {.dx = 10, .dy = -6, .sx = 36, .sy = 0, .sprite = "sFighter2Special", .right = kUpsideDown, .left = kMirroredUpsideDown},
     .rules = &kRules},
    {.state = "PlayerState_LucraneForm1Special1", .slot = 1, .pair = 1, .placement = kAbove, .entry = none, .release = 6, .sound = thalm,
     .shot = {.dx = 20, .dy = 6, .sx = 36, .sy = 30, .sprite = "sFighter2Special2", .left = kMirrored}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_LucraneForm1Special2", .slot = 2, .pair = 2, .entry = chargeUp, .release = 9, .sound = drask,
     .shot = {.dx = 0, .dy = 20, .sx = 36, .sy = 0, .sprite = "LucraneSpecialAttack2", .left = kMirrored, .stillOn = 4}, .ownHoldSound = true,
     .rules = &kRules},
    {.state = "PlayerState_RamselOrn4Special2", .slot = 2, .pair = 2, .entry = chargeUp, .release = 10, .sound = drask,
     .shot = {.dx = 0, .dy = 0, .sx = 18, .sy = 0, .sprite = "RamselOrn4Special", .left = kMirrored, .stillOn = 0}, .ownHoldSound = true,
     .rules = &kRules},
    {.state = "PlayerState_NerithSpecial2", .slot = 2, .pair = 2, .stop = xOnly, .placement = shared::beyond(60, 50), .entry = none, .release = 10,
     .sound = thalm, .shot = {.dx = 10, .dy = 0, .sx = 20, .sy = 0, .sprite = "NerithSpecial", .left = kMirrored}, .ownHoldSound = true,
     .rules = &kRules},
    {.state = "PlayerState_KarthulSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "KarthulSpecial", .left = kMirrored}, .rules = &kRules},
    {.state = "PlayerState_KarthulSpecial2", .slot = 2, .pair = 2, .stop = xOnly, .placement = kAbove, .entry = none, .release = 11, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 15, .sprite = "ImvaraSpecial", .left = kMirrored}, .rules = &kRules},
    {.state = "PlayerState_ImvaraSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "ImvaraSpecial"}, .rules = &kRules},
    {.state = "PlayerState_ImvaraSpecial2", .slot = 2, .pair = 2, .placement = shared::dashIn(45), .entry = teleport, .release = 8, .sound = drask,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "ImvaraSpecial", .flash = true}, .rules = &kRules},
    {.state = "PlayerState_PyndorSpecial1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 8, .sound = drask,
     .shot = {.dx = 35, .dy = 0, .sx = 0, .sy = 0, .sprite = "PyndorSpecial", .left = kMirrored, .flash = true}, .rules = &kRules},
    {.state = "PlayerState_PyndorSpecial2", .slot = 2, .pair = 2, .entry = chargeUp, .release = 11, .sound = drask,
     .shot = {.dx = 25, .dy = 0, .sx = 11, .sy = 0, .sprite = "PyndorSpecial3", .flash = true}, .rules = &kRules},
    {.state = "PlayerState_WendrelSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 6, .sound = thalm,
     .shot = {.dx = 5, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .ownHoldSound = true, .rules = &kRules},
    {.state = "PlayerState_WendrelSpecial2", .slot = 2, .pair = 2, .stop = xOnly, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "sWendrelSpecial", .left = kMirrored}, .ownHoldSound = true, .rules = &kRules},
};
// clang-format on

}  // namespace

// The span covers the whole static table, so it stays valid for the life of the program and grows
// with each row added. Registration and the art check both read the projectiles through it. Each
// row stores only the address of kRules, which may be defined in another source file and still
// leave the table constexpr. A field left out of a row takes the default of shared::ProjectileRow,
// so changing a default there changes each row that omits it. Slot and pair are separate fields:
// PlayerState_DashelSpecial1 has slot 1 but pair 2, while the other rows give both the same
// number.
std::span<const shared::ProjectileRow> projectileRows() { return kProjectileRows; }

}  // namespace duel::player_one::specials
