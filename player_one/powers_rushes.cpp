// Player one's rush specials: dash up, strike, confirm the hit on a later
// image, then a follow-up and a beam or projectile, or a drain for the
// multi-hit rushes. Each rush is a list of image events, run in list order.
#include "fighter/generic_states.h"
#include "player_one/powers.h"

namespace duel::player_one::specials {

namespace {

using namespace shared::events;
using shared::Do;
using shared::Event;
using shared::When;

// The state named in a test goes with the kind of hitbox placed before it. This one follows
// special or the plain objHitbox; PlayerState_RamselTezSpecial1, for example, places special on
// image 7 and tests with hurt on image 8.
constexpr StateRef hurt = states::EnemyState_Damage;
// Goes with special2: PlayerState_Fighter2Form1Special2 places that kind on image 4 and tests with
// this state on image 5.
constexpr StateRef hurt2Special = states::EnemyState_Damage2Special;
// Goes with special4. PlayerState_Fighter1Form1Special2 places two special hitboxes before its
// special4 one, and the test on image 12 takes the state of the last.
constexpr StateRef hurt3Special = states::EnemyState_Damage3Special;

// Last number of each hitbox. A rush keeps to one of the three for all its hitboxes, so changing a
// rush means changing each of its hitbox lines.
constexpr double k8 = 8, k10 = 10, k12 = 12;
// The shapes are shared between rushes, so a change to one reaches further than its name suggests.
// This one also serves PlayerState_SelwykSpecial2.
constexpr std::string_view kF1Shape = "Fighter1Form1Special2Hitbox";
// Besides its own rush, this shape serves the follow-up hits of the five rushes that open with
// kDashelShape.
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";
// Shape of the opening hit in five rushes: both of RamselWix, and one each of RamselTez, Dashel
// and NerithUlm.
constexpr std::string_view kDashelShape = "DashelSpecial2";
constexpr std::string_view kTorvikShape = "TorvikIxa2Special2";
// Short names for the hit kinds used most. The plain objHitbox and objHitbox2 are written out
// where they occur, so they stand out from the special kinds.
constexpr HitKind special = HitKind::objHitboxSpecial;
constexpr HitKind special2 = HitKind::objHitbox2Special;
constexpr HitKind special4 = HitKind::objHitbox4Special;

// The free projectile of PlayerState_Fighter2Form1Special2.
constexpr shared::ProjectileShot kRushProjectile{
    .dx = 20, .dy = 6, .sx = 36, .sy = 0, .sprite = "sFighter2Special", .left = shared::kMirrored};

// clang-format off
constexpr Event kFighter1Form1Special2[] = {
    dash(5, 45),
    on(6, Do::CameraFight),
    hitboxOn(6,  {special,  0, kF1Shape, 6,  k8}),
    hitboxOn(8,  {special,  0, kF1Shape, 8,  k8}),
    hitboxOn(10, {special4, 0, kF1Shape, 10, k8}),
    test(When::From, 12, hurt3Special),
    diagonal(When::From, 13, {.head = 140, .glow = 35}, true),
};

// Three events share image 5 and list order decides between them: the opponent's sideways motion
// is stopped, the hit is tested, and then the fighter changes sides. With the opponent at x 200, a
// wall met 40 px to its right puts the fighter at 170, and open ground puts it at 230.
// Do::Projectile on image 11 carries no shot of its own, so the row of this rush must set
// .projectile; it is the one row that does.
constexpr Event kFighter2Form1Special2[] = {
    dash(2, 45),
    hitboxOn(4, {special2, -10, kF2Shape, 4, k8}),
    on(5, Do::StopOtherX),
    testOn(5, hurt2Special),
    across(5, {.probe = 40, .ifWall = -30, .otherwise = 30}, true),
    hitbox(When::During, 9, 0, {special, 0, kF2Shape, 4, k8}, true),
    from(11, Do::Projectile),
};

// One hitbox serves two tests, on image 3 and again on image 14. The second stands before the
// diagonal on the same image, so the hit is tested before the shot is handled. Keep that order
// when moving either of them.
constexpr Event kSelwykSpecial2[] = {
    dash(1, 45),
    hitboxOn(2, {special4, 0, kF1Shape, 10, k8}),
    testOn(3, hurt3Special, {.spend = true}),
    testOn(14, hurt3Special),
    diagonal(When::On, 14, {.head = 125, .glow = 20}, false),
};

// The opening hit on image 7 is tested one image later, and the repeated hits of images 9 to 12
// have no test of their own. The second number of beam is the special's slot and must agree with
// .slot in the row, here 1.
constexpr Event kRamselTezSpecial1[] = {
    dash(5, 45),
    hitboxOn(7, {special, 0, kDashelShape, 2, k12}),
    testOn(8, hurt),
    hitbox(When::Between, 9, 12, {special, 0, kF2Shape, 4, k12}),
    beam(17, 1),
};

// Follows kRamselTezSpecial1 with the dash, first hit, test and repeated hits each one image
// earlier: 4, 6, 7 and 8 to 11 instead of 5, 7, 8 and 9 to 12. It then adds a closing objHitbox2
// hit on image 12, and the beam waits for image 20.
constexpr Event kRamselWixSpecial1[] = {
    dash(4, 45),
    hitboxOn(6, {special, 0, kDashelShape, 2, k12}),
    testOn(7, hurt),
    hitbox(When::Between, 8, 11, {special, 0, kF2Shape, 4, k12}),
    hitboxOn(12, {HitKind::objHitbox2, 0, kF2Shape, 4, k12}),
    beam(20, 1),
};

// Places the fighter twice, on images 4 and 17, where the other rushes dash in once. The hold on
// the opponent starts on the image of the second placing and ends on the image of the beam, so 17
// and 21 each appear twice and must be moved together.
constexpr Event kRamselWixSpecial2[] = {
    place(4, true),
    hitboxOn(5, {special, 0, kDashelShape, 2, k12}),
    testOn(6, hurt),
    hitbox(When::Between, 7, 10, {special, 0, kF2Shape, 4, k12}),
    hitboxOn(12, {special, 0, kF2Shape, 4, k12}),
    hitboxOn(14, {special4, 0, kF2Shape, 4, k12}),
    place(17, false),
    holdOther(17, 21),
    beam(21, 2),
};

// The repeated hitbox and the drain share the window 14 to 25, and the rush ends on the next
// image; move the three together. The window is given in images but kDrain is taken per frame, so
// the total depends on how long the pose stays in it: 20 frames cost the opponent 20 * 0.35 = 7
// hp.
constexpr Event kDashelSpecial2[] = {
    dash(1, 35),
    hitboxOn(2, {special, 0, kDashelShape, 2, k12}),
    testOn(3, hurt, {.again = true}),
    hitbox(When::Between, 14, 25, {special, 0, kF2Shape, 4, k12}, true),
    drain(14, 25, kDrain),
    end(26, true),
};

// The same plan as kDashelSpecial2, but the window opens on image 5, the very image of the test.
// The test stands first in the list, so it runs before the repeated hitbox and the drain begin.
// The closing hit falls on image 15, where the window ends, one image before the rush does.
constexpr Event kNerithUlmSpecial2[] = {
    dash(2, 35),
    hitboxOn(4, {special, 0, kDashelShape, 2, k10}),
    testOn(5, hurt, {.again = true}),
    hitbox(When::Between, 5, 15, {special, 0, kF2Shape, 4, k10}, true),
    drain(5, 15, kDrain),
    hitboxOn(15, {HitKind::objHitbox2, 0, kF2Shape, 4, k10}),
    end(16, true),
};

// The list is not in image order: the window opens on image 0 but stands after the dash of image
// 1. On image 1 the dash therefore comes first, and the hitbox or drain follows from the new
// place. One event covers both hitbox and drain here, where the two rushes above use an event for
// each.
constexpr Event kTorvikIxa2Special2[] = {
    dash(1, 35),
    hitboxOrDrain(When::Span, 0, 11, {HitKind::objHitbox, 0, kTorvikShape, 4, k8}, kDrain),
    testOn(2, hurt, {.spend = true}),
    hitboxOn(12, {special2, -10, kTorvikShape, 12, k8}),
    end(13, false),
};

using shared::Entry;
using shared::RushRow;
using shared::Stop;

// Each row refers to its event list and does not own it, so the lists must stay static arrays. The
// table is const and not constexpr, so the language does not promise that it is filled before the
// static initialisers of other source files run; read it once the program has started.
const RushRow kRushRows[] = {
    {.state = "PlayerState_Fighter1Form1Special2", .slot = 2, .stop = Stop::Both,  .entry = Entry::ChargeUp,    .events = kFighter1Form1Special2, .rules = &kRules},
    {.state = "PlayerState_Fighter2Form1Special2", .slot = 2, .stop = Stop::Both,  .entry = Entry::None,        .events = kFighter2Form1Special2, .rules = &kRules,
     .projectile = &kRushProjectile},
    {.state = "PlayerState_SelwykSpecial2",        .slot = 2, .stop = Stop::Both,  .entry = Entry::ChargeUp,    .events = kSelwykSpecial2,        .rules = &kRules},
    {.state = "PlayerState_RamselTezSpecial1",     .slot = 1, .stop = Stop::Both,  .entry = Entry::TeleportSet, .events = kRamselTezSpecial1,     .rules = &kRules},
    {.state = "PlayerState_RamselWixSpecial1",     .slot = 1, .stop = Stop::XOnly, .entry = Entry::TeleportSet, .events = kRamselWixSpecial1,     .rules = &kRules},
    {.state = "PlayerState_RamselWixSpecial2",     .slot = 2, .stop = Stop::Both,  .entry = Entry::TeleportSet, .events = kRamselWixSpecial2,     .rules = &kRules},
    {.state = "PlayerState_DashelSpecial2",        .slot = 2, .stop = Stop::Both,  .entry = Entry::TeleportSet, .events = kDashelSpecial2,        .rules = &kRules},
    {.state = "PlayerState_NerithUlmSpecial2",     .slot = 2, .stop = Stop::XOnly, .entry = Entry::TeleportSet, .events = kNerithUlmSpecial2,     .rules = &kRules},
    {.state = "PlayerState_TorvikIxa2Special2",    .slot = 2, .stop = Stop::Both,  .entry = Entry::None,        .events = kTorvikIxa2Special2,    .rules = &kRules},
};
// clang-format on

}  // namespace

// Registration and the art check both go through this span, so a rush added to the table reaches
// both without further changes.
std::span<const shared::RushRow> rushRows() { return kRushRows; }

}  // namespace duel::player_one::specials
