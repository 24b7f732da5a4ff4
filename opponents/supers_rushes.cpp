// The computer opponents' rushes: dash up, strike, look whether player one
// shows the hurt the strike causes, then drain it, or launch it and beam after
// it, or close with a straight beam or a projectile. Each rush is a list of
// image events, run in list order by the shared rush frame.
#include "fighter/generic_states.h"
#include "fighter/supers.h"
#include "opponents/supers.h"

namespace duel::opponent_specials {

namespace {

using namespace specials::events;

// A test must look for the hurt that the strike before it causes. In these lists a test after an
// h1s strike looks for `hurt`, after h2s for `hurt2Special` and after h4s for `hurt3Special`, so
// changing a strike's kind means changing its test too.
constexpr StateRef hurt = states::PlayerState_Hurt;
constexpr StateRef hurt2Special = states::PlayerState_Hurt2Special;
constexpr StateRef hurt3Special = states::PlayerState_Hurt3Special;

// The names do not tell who uses a shape. kF1Shape also serves Selwyk, kDashelShape serves
// NerithUlm, RamselTez and RamselWix, and kF2Shape serves those three and Dashel, so changing one
// of these reaches several rushes.
constexpr std::string_view kF1Shape = "Fighter1Form1Special2Hitbox";
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";
constexpr std::string_view kDashelShape = "DashelSpecial2";
constexpr std::string_view kTorvikShape = "TorvikIxa2Special2";
constexpr HitKind h1 = HitKind::objHitbox1;
constexpr HitKind h1s = HitKind::objHitbox1Special;
constexpr HitKind h2 = HitKind::objPlayer2Hitbox2;
constexpr HitKind h2s = HitKind::objPlayer2Hitbox2Special;
constexpr HitKind h4s = HitKind::objPlayer2Hitbox4Special;

// The free projectile of IAState_Fighter2Form1Special2.
constexpr ProjectileShot kRushProjectile{20, -6, 36, 0, "sFighter2Special", {}, {}, false, std::nullopt, true};

// clang-format off
constexpr Event kFighter1Form1Special2[] = {
    dash(5, 45),
    on(6, Do::CameraFight),
    hitboxOn(6,  {h1s, 0, kF1Shape, 6,  8}),
    hitboxOn(8,  {h1s, 0, kF1Shape, 8,  8}),
    hitboxOn(10, {h4s, 0, kF1Shape, 10, 8}),
    test(When::From, 12, hurt3Special),
    diagonal(When::From, 13, 140, 35, true),
};

// Two events share image 6, and list order puts the hurt test ahead of FarStep. The Projectile
// event names no shot; that comes from the row, so this list needs a row that supplies one.
constexpr Event kFighter2Form1Special2[] = {
    dash(3, 45),
    hitboxOn(4, {h2s, -10, kF2Shape, 4, 8}),
    testOn(6, hurt2Special),
    on(6, Do::FarStep),
    hitbox(When::Span, 9, 10, {h1, 0, kF2Shape, 4, 8}, true),
    from(11, Do::Projectile),
};

// Unlike the other rushes, this one tests right after the dash, with no strike listed before the
// test; its hitboxes come later. Its drain is 0.1 against the 0.35 of the Dashel and NerithUlm
// rushes.
constexpr Event kTorvikIxa2Special2[] = {
    dash(1, 35),
    testOn(2, hurt, {.spend = true}),
    hitboxOrDrain(When::Below, 11, 0, {h1, 0, kTorvikShape, 4, 8}, kSlowDrain),
    hitboxOn(12, {h2s, -10, kTorvikShape, 12, 8}),
    end(13, false),
};

// The repeated hitbox and the drain cover the same images, 14 to 25, and the end follows on 26.
// Lengthening the drain means moving all three.
constexpr Event kDashelSpecial2[] = {
    dash(1, 35),
    hitboxOn(2, {h1s, 0, kDashelShape, 2, 10}),
    testOn(3, hurt, {.again = true}),
    hitbox(When::Between, 14, 25, {h1, 0, kF2Shape, 4, 10}, true),
    drain(14, 25, kDrain),
    end(26, true),
};

// From image 13, not 14: at 30 frames a second player one's launch ends on the
// very frame of image 14, so the beam would never come.
constexpr Event kSelwykSpecial2[] = {
    dash(1, 35),
    hitboxOn(2, {h4s, 0, kF1Shape, 10, 8}),
    testOn(3, hurt3Special, {.spend = true}),
    test(When::From, 13, hurt3Special),
    diagonal(When::From, 13, 125, 20, false),
};

// Built like the Dashel rush, but the drain span opens on image 5, the image of the test itself,
// so the test must stay ahead of the hitbox and drain in the list.
constexpr Event kNerithUlmSpecial2[] = {
    dash(2, 35),
    hitboxOn(4, {h1s, 0, kDashelShape, 2, 10}),
    testOn(5, hurt, {.again = true}),
    hitbox(When::Between, 5, 15, {h1, 0, kF2Shape, 4, 10}, true),
    drain(5, 15, kDrain),
    hitboxOn(15, {h2, 0, kF2Shape, 4, 10}),
    end(16, true),
};

// The strikes stop at image 12 and the beam waits until 17. Its second number, 1, matches the pose
// in this rush's row.
constexpr Event kRamselTezSpecial1[] = {
    dash(5, 45),
    hitboxOn(7, {h1s, 0, kDashelShape, 2, 12}),
    testOn(8, hurt),
    hitbox(When::Between, 9, 12, {h1s, 0, kF2Shape, 4, 12}),
    beam(17, 1),
};

// Dash, strike, test and repeated strikes each come one image earlier than in the RamselTez rush.
// An h2 strike on image 12 is added, and the beam comes later, on 20 instead of 17.
constexpr Event kRamselWixSpecial1[] = {
    dash(4, 45),
    hitboxOn(6, {h1s, 0, kDashelShape, 2, 12}),
    testOn(7, hurt),
    hitbox(When::Between, 8, 11, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(12, {h2, 0, kF2Shape, 4, 12}),
    beam(20, 1),
};

// Opens with a placement instead of a dash. On image 17 the fighter is placed again before player
// one is held, and the hold's last number, 21, is also the beam's image, so those two move
// together.
constexpr Event kRamselWixSpecial2[] = {
    place(4, true),
    hitboxOn(5, {h1s, 0, kDashelShape, 2, 12}),
    testOn(6, hurt),
    hitbox(When::Between, 7, 10, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(12, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(14, {h4s, 0, kF2Shape, 4, 12}),
    place(17, false),
    holdOther(17, 21),
    beam(21, 2),
};

using specials::Entry;
using specials::Stop;
constexpr Stop still = Stop::Both;
constexpr Wall always = Wall::Always;
constexpr Wall whileNone = Wall::WhileNone;

// The pose number here must agree with the second number of a beam event in the row's list: 1 for
// RamselTezSpecial1 and RamselWixSpecial1, 2 for RamselWixSpecial2.
const RushRow kRushRows[] = {
    // state                          pose stop   wall       entry                events
    {"IAState_Fighter1Form1Special2", 2, still, always,    Entry::None,        kFighter1Form1Special2, &kRules},
    {"IAState_Fighter2Form1Special2", 2, still, always,    Entry::None,        kFighter2Form1Special2, &kRules,
     &kRushProjectile},
    {"IAState_TorvikIxa2Special2",    2, still, always,    Entry::None,        kTorvikIxa2Special2,    &kRules},
    {"IAState_DashelSpecial2",        2, still, whileNone, Entry::TeleportSet, kDashelSpecial2,        &kRules},
    {"IAState_SelwykSpecial2",        2, still, always,    Entry::None,        kSelwykSpecial2,        &kRules},
    {"IAState_NerithUlmSpecial2",     2, still, whileNone, Entry::TeleportSet, kNerithUlmSpecial2,     &kRules},
    {"IAState_RamselTezSpecial1",     1, still, whileNone, Entry::ChargeUp,    kRamselTezSpecial1,     &kRules},
    {"IAState_RamselWixSpecial1",     1, still, whileNone, Entry::ChargeUp,    kRamselWixSpecial1,     &kRules},
    {"IAState_RamselWixSpecial2",     2, still, whileNone, Entry::None,        kRamselWixSpecial2,     &kRules},
};
// clang-format on

}  // namespace

std::span<const RushRow> rushRows() { return kRushRows; }

}  // namespace duel::opponent_specials
