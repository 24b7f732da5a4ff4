// The computer opponents' free projectiles: one head thrown toward player one,
// from where the fighter stands, from above and beyond player one, from beyond
// it at the fighter's own height, or after a step in front of it. One row per state.
#include "fighter/powers_shorthand.h"
#include "opponents/powers.h"

namespace duel::opponents::specials {

namespace {

using namespace shared::shorthand;

// clang-format off
constexpr shared::ProjectileRow kProjectileRows[] = {
    {.state = "IAState_Fighter1Form0Special2", .slot = 2, .pair = 2, .placement = kAbove, .entry = chargeUp, .release = 13, .sound = drask,
     .shot = {.dx = 10, .dy = -10, .sx = 36, .sy = 30, .sprite = "Solmara", .flash = true}, .rules = &kRules},
    {.state = "IAState_Fighter2Form0Special1", .slot = 1, .pair = 1, .entry = none, .release = 6, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .wall = always, .rules = &kRules},
    {.state = "IAState_Fighter2Form0Special2", .slot = 2, .pair = 2, .placement = kAbove, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 20, .dy = -6, .sx = 36, .sy = 30, .sprite = "Solmara", .flash = true}, .wall = always, .rules = &kRules},
    {.state = "IAState_Fighter2Form1Special1", .slot = 1, .pair = 1, .entry = none, .release = 5, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .wall = always, .rules = &kRules},
    {.state = "IAState_TorvikIxaSpecial2", .slot = 2, .pair = 2, .placement = kAbove, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 20, .dy = -6, .sx = 36, .sy = 30, .sprite = "Solmara", .flash = true}, .cameraBack = true, .wall = always, .rules = &kRules},
    {.state = "IAState_LucraneForm0Special1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 7, .sound = drask,
     .shot = {.dx = 10, .dy = -6, .sx = 36, .sy = 0, .sprite = "sFighter2Special", .left = kMirroredUpsideDown}, .wall = always, .rules = &kRules},
    // The charge-up goes on playing under the release.
    {.state = "IAState_LucraneForm1Special1", .slot = 1, .pair = 1, .placement = kAbove, .entry = chargeUp, .release = 6, .sound = thalm,
     .shot = {.dx = 20, .dy = -6, .sx = 36, .sy = 30, .sprite = "sFighter2Special2", .flash = true}, .wall = always, .rules = &kRules},
    {.state = "IAState_LucraneForm1Special2", .slot = 2, .pair = 2, .entry = none, .release = 9, .sound = thalm,
     .shot = {.dx = 0, .dy = 20, .sx = 36, .sy = 0, .sprite = "LucraneSpecialAttack2", .left = kMirrored, .stillOn = 4}, .wall = always,
     .rules = &kRules},
    {.state = "IAState_QuenlarIxaSpecial2", .slot = 2, .pair = 2, .placement = shared::dashIn(35), .entry = chargeUp, .release = 10, .sound = drask,
     .shot = {.dx = 10, .dy = 0, .sx = 36, .sy = 0, .sprite = "Solmara", .flash = true}, .cameraBack = true, .rules = &kRules},
    // Throws a head of pair 2 yet holds for pair 1: free on the frame after.
    {.state = "IAState_DashelSpecial1", .slot = 1, .pair = 2, .placement = kAbove, .entry = none, .release = 9, .sound = thalm,
     .shot = {.dx = 20, .dy = -6, .sx = 36, .sy = 30, .sprite = "Solmara", .flash = true}, .cameraBack = true, .wall = always, .rules = &kRules},
    {.state = "IAState_OrbecSpecial1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 7, .sound = drask,
     .shot = {.dx = 10, .dy = -6, .sx = 36, .sy = -30, .sprite = "sFighter2Special", .left = kMirroredUpsideDown}, .wall = always,
     .rules = &kRules},
    {.state = "IAState_OrbecSpecial2", .slot = 2, .pair = 2, .entry = none, .release = 4, .sound = thalm,
     .shot = {.dx = 0, .dy = 0, .sx = 0, .sy = 0, .sprite = "OrbecSpecial2", .fightersOwnScale = true, .stillOn = 4}, .wall = always,
     .rules = &kRules},
    {.state = "IAState_RamselOrn4Special2", .slot = 2, .pair = 2, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 0, .dy = 20, .sx = 18, .sy = 0, .sprite = "RamselOrn4Special", .left = kMirrored, .stillOn = 0}, .wall = always,
     .rules = &kRules},
    {.state = "IAState_NerithSpecial2", .slot = 2, .pair = 2, .placement = shared::beyond(70, 60), .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 20, .sy = 0, .sprite = "NerithSpecial", .flash = true}, .wall = always, .rules = &kRules},
    {.state = "IAState_KarthulSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "KarthulSpecial", .left = kMirrored}, .wall = always, .rules = &kRules},
    {.state = "IAState_KarthulSpecial2", .slot = 2, .pair = 2, .placement = kAbove, .entry = none, .release = 11, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 15, .sprite = "ImvaraSpecial", .flash = true}, .wall = always, .rules = &kRules},
    {.state = "IAState_ImvaraSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 10, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "ImvaraSpecial"}, .wall = always, .rules = &kRules},
    {.state = "IAState_ImvaraSpecial2", .slot = 2, .pair = 2, .placement = shared::dashIn(45), .entry = chargeUp, .release = 8, .sound = drask,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "Solmara", .flash = true}, .rules = &kRules},
    {.state = "IAState_PyndorSpecial1", .slot = 1, .pair = 1, .entry = chargeUp, .release = 8, .sound = drask,
     .shot = {.dx = 35, .dy = 0, .sx = 0, .sy = 0, .sprite = "PyndorSpecial", .left = kMirrored, .flash = true}, .rules = &kRules},
    {.state = "IAState_PyndorSpecial2", .slot = 2, .pair = 2, .entry = chargeUp, .release = 11, .sound = drask,
     .shot = {.dx = 25, .dy = 0, .sx = 11, .sy = 0, .sprite = "PyndorSpecial3", .flash = true}, .rules = &kRules},
    {.state = "IAState_WendrelSpecial1", .slot = 1, .pair = 1, .entry = none, .release = 6, .sound = thalm,
     .shot = {.dx = 5, .dy = 0, .sx = 22, .sy = 0, .sprite = "sFighter2Special"}, .wall = always, .rules = &kRules},
    {.state = "IAState_WendrelSpecial2", .slot = 2, .pair = 2, .entry = none, .release = 7, .sound = thalm,
     .shot = {.dx = 10, .dy = 0, .sx = 18, .sy = 0, .sprite = "sWendrelSpecial", .flash = true}, .wall = always, .rules = &kRules},
};
// clang-format on

}  // namespace

// The span views the table's static storage, so row pointers taken from it last for the whole
// program. A row is found by its state name, and the roster can use one row more than once: both
// forms of objIAPyndor throw the two Pyndor rows, and objIAGullan throws the Fighter2Form0 pair,
// so retuning those rows changes every user. Rows with a charge-up pair it with drask, except
// IAState_LucraneForm1Special1, whose thalm leaves it playing. The pair equals the slot in each
// row but IAState_DashelSpecial1. IAState_PyndorSpecial1 and IAState_OrbecSpecial2 have zero sx
// and sy.
std::span<const shared::ProjectileRow> projectileRows() { return kProjectileRows; }

}  // namespace duel::opponents::specials
