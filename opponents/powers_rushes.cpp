// The computer opponents' rushes: dash up, strike, look whether player one
// shows the hurt the strike causes, then drain it, or launch it and beam after
// it, or close with a straight beam or a projectile. Each rush is a list of
// image events, run in list order by the shared rush frame.
#include "fighter/generic_states.h"
#include "opponents/powers.h"

namespace duel::opponents::specials {

namespace {

using namespace shared::events;
using shared::Do;
using shared::Event;
using shared::When;

// Where a test follows a strike, it must name the hurt that kind of hitbox causes: h1s goes with
// hurt, h2s with hurt2Special and h4s with hurt3Special. Change the kind of the strike and the
// test has to change with it, or a hit would be taken for a miss.
constexpr StateRef hurt = states::PlayerState_Hurt;
constexpr StateRef hurt2Special = states::PlayerState_Hurt2Special;
constexpr StateRef hurt3Special = states::PlayerState_Hurt3Special;

// These shapes are shared between rushes, not owned by the fighter in their name. Selwyk strikes
// with kF1Shape, and Dashel, NerithUlm, RamselTez and RamselWix all use kF2Shape, so a new shape
// for one fighter belongs in a new constant.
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
constexpr shared::ProjectileShot kRushProjectile{
    .dx = 20, .dy = -6, .sx = 36, .sy = 0, .sprite = "sFighter2Special", .flash = true};

// clang-format off
constexpr Event kFighter1Form1Special2[] = {
    dash(5, 45),
    on(6, Do::CameraFight),
    hitboxOn(6,  {h1s, 0, kF1Shape, 6,  8}),
    hitboxOn(8,  {h1s, 0, kF1Shape, 8,  8}),
    hitboxOn(10, {h4s, 0, kF1Shape, 10, 8}),
    test(When::From, 12, hurt3Special),
    diagonal(When::From, 13, {.head = 140, .glow = 35}, true),
};

// The test on image 6 stands before the far step of the same image, and list order makes it look
// at player one first. The projectile from image 11 is the shot the row supplies through its
// projectile pointer.
constexpr Event kFighter2Form1Special2[] = {
    dash(3, 45),
    hitboxOn(4, {h2s, -10, kF2Shape, 4, 8}),
    testOn(6, hurt2Special),
    on(6, Do::FarStep),
    hitbox(When::Span, 9, 10, {h1, 0, kF2Shape, 4, 8}, true),
    from(11, Do::Projectile),
};

// Drains with kSlowDrain, 0.1 against the 0.35 of the other draining rushes, while the image is
// below 11. The heavier h2s strike on image 12 comes only after that window, and the rush ends on
// 13.
constexpr Event kTorvikIxa2Special2[] = {
    dash(1, 35),
    testOn(2, hurt, {.spend = true}),
    hitboxOrDrain(When::Below, 11, 0, {h1, 0, kTorvikShape, 4, 8}, kSlowDrain),
    hitboxOn(12, {h2s, -10, kTorvikShape, 12, 8}),
    end(13, false),
};

// Strike on image 2, test on 3, then one shared window from 14 to 25 for both the repeated hitbox
// and the drain. The end on 26 lies just past the window, so moving one bound means moving all
// three events.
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
    diagonal(When::From, 13, {.head = 125, .glow = 20}, false),
};

// Image 5 carries the test and also opens the drain window, so the test has to stay listed first.
// The opening strike copies Dashel's values, including the 2 after the shape, although it runs on
// image 4: that value does not follow the event's image. Image 15 adds an h2 strike before the end
// on 16.
constexpr Event kNerithUlmSpecial2[] = {
    dash(2, 35),
    hitboxOn(4, {h1s, 0, kDashelShape, 2, 10}),
    testOn(5, hurt, {.again = true}),
    hitbox(When::Between, 5, 15, {h1, 0, kF2Shape, 4, 10}, true),
    drain(5, 15, kDrain),
    hitboxOn(15, {h2, 0, kF2Shape, 4, 10}),
    end(16, true),
};

// Strike on 7, test on 8, further strikes from 9 to 12, then nothing until the beam on 17. The
// beam's second argument equals the row's slot, here 1, as in the other two rushes that finish
// with a beam.
constexpr Event kRamselTezSpecial1[] = {
    dash(5, 45),
    hitboxOn(7, {h1s, 0, kDashelShape, 2, 12}),
    testOn(8, hurt),
    hitbox(When::Between, 9, 12, {h1s, 0, kF2Shape, 4, 12}),
    beam(17, 1),
};

// The same opening as RamselTez's rush but one image earlier throughout: dash on 4, strike on 6,
// test on 7, strikes from 8 to 11. The h2 strike on 12 is extra, and the beam comes later, on 20.
constexpr Event kRamselWixSpecial1[] = {
    dash(4, 45),
    hitboxOn(6, {h1s, 0, kDashelShape, 2, 12}),
    testOn(7, hurt),
    hitbox(When::Between, 8, 11, {h1s, 0, kF2Shape, 4, 12}),
    hitboxOn(12, {h2, 0, kF2Shape, 4, 12}),
    beam(20, 1),
};

// Placed rather than dashed: once on image 4 before the first strike and again on 17 before the
// beam. Player one is held from 17 to 21, and the hold's last image is the beam's own, so a later
// beam needs a longer hold.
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

using shared::Entry;
using shared::RushRow;
using shared::Wall;
constexpr Wall always = Wall::Always;

// Each row borrows its event list and its rules by reference, so both must have static storage. A
// list that contains Do::Projectile needs the projectile pointer set as well;
// IAState_Fighter2Form1Special2 is the one that does. Rows that leave out the wall keep the
// default of RushRow.
const RushRow kRushRows[] = {
    {.state = "IAState_Fighter1Form1Special2", .slot = 2, .wall = always, .entry = Entry::None,        .events = kFighter1Form1Special2, .rules = &kRules},
    {.state = "IAState_Fighter2Form1Special2", .slot = 2, .wall = always, .entry = Entry::None,        .events = kFighter2Form1Special2, .rules = &kRules,
     .projectile = &kRushProjectile},
    {.state = "IAState_TorvikIxa2Special2",    .slot = 2, .wall = always, .entry = Entry::None,        .events = kTorvikIxa2Special2,    .rules = &kRules},
    {.state = "IAState_DashelSpecial2",        .slot = 2,                 .entry = Entry::TeleportSet, .events = kDashelSpecial2,        .rules = &kRules},
    {.state = "IAState_SelwykSpecial2",        .slot = 2, .wall = always, .entry = Entry::None,        .events = kSelwykSpecial2,        .rules = &kRules},
    {.state = "IAState_NerithUlmSpecial2",     .slot = 2,                 .entry = Entry::TeleportSet, .events = kNerithUlmSpecial2,     .rules = &kRules},
    {.state = "IAState_RamselTezSpecial1",     .slot = 1,                 .entry = Entry::ChargeUp,    .events = kRamselTezSpecial1,     .rules = &kRules},
    {.state = "IAState_RamselWixSpecial1",     .slot = 1,                 .entry = Entry::ChargeUp,    .events = kRamselWixSpecial1,     .rules = &kRules},
    {.state = "IAState_RamselWixSpecial2",     .slot = 2,                 .entry = Entry::None,        .events = kRamselWixSpecial2,     .rules = &kRules},
};
// clang-format on

}  // namespace

std::span<const shared::RushRow> rushRows() { return kRushRows; }

}  // namespace duel::opponents::specials
