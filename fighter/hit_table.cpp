/*
 * Turns a contact between a fighter and a hitting object into damage, ki, a timer, a sound and a
 * new state, with the numbers read from constant tables. The collision handlers at the end call
 * hitPlayerOne or hitOpponent, which classify the object with touchOf, let takeContact deal with
 * the spark and the object, and then apply the matching row. Player one has a second table for
 * blocked hits; the opponent has none. Each kind that can touch a side needs a row there, because
 * a failed lookup aborts the program.
 */
#include "fighter/hit_table.h"

#include <cstdio>
#include <cstdlib>

#include "arena/camera_mode.h"
#include "arena/globals.h"
#include "art/catalogue.h"
#include "fighter/shown_at.h"
#include "fighter/generic_states.h"

namespace duel {

namespace {

using K = HitKind;
namespace s = states;

constexpr int kHighPriority = 1;
constexpr int kLowPriority = 0;
constexpr int kBeamHurtFrames = 14;

// Rows on player one (the attacker is the opponent). The two blast kinds share one row.
constexpr HitRow kPlayerOneRows[] = {
    // touching                    damage  ki P1  ki opp  state                        timer 2   sound               combo  wall
    {kBlast,                       0.8,    2,     0,      s::PlayerState_Hurt,         {10, 10}, "soundKiExplotion", false, true},
    {K::objPlayer2Hitbox4Special,  1.5,    6,     3,      s::PlayerState_Hurt3Special, {36, 36}, "soundHit4",        false, true},
    {K::objPlayer2Hitbox4,         1.5,    6,     3,      s::PlayerState_Hurt4,        {18, 18}, "soundHit4",        true,  true},
    {K::objPlayer2Hitbox3,         1.5,    6,     3,      s::PlayerState_Hurt3,        {18, 18}, "soundHit3",        true,  true},
    {K::objPlayer2Hitbox2Special,  1.1,    4,     2,      s::PlayerState_Hurt2Special, {24, 24}, "soundHit2",        true,  true},
    {K::objPlayer2Hitbox2,         1.1,    4,     2,      s::PlayerState_Hurt2,        {10, 10}, "soundHit2",        true,  true},
    {K::objHitbox1Special,         2,      5,     2.5,    s::PlayerState_Hurt,         {20, 20}, "soundHit1",        true,  true},
    {K::objHitbox1,                2,      5,     2.5,    s::PlayerState_Hurt,         {12, 12}, "soundHit1",        true,  true},
    {kHeldBeam,                    1.6,    2.5,   0,      s::PlayerState_Hurt,         {14, 14}, "soundHit1",        false, true},
    {kFreeProjectile,              20,     20,    0,      s::PlayerState_Hurt2,        {10, 10}, "soundHit2",        false, false},
};

// Blocked on player one: PlayerState_BlockDamage, timer 6 in place of timer 2.
constexpr BlockedRow kPlayerOneBlockedRows[] = {
    // touching                                                                  damage  ki P1  ki opp  timer 6  sound
    {{kBlast, std::nullopt, std::nullopt},                                       0.3,    1,     0,      10,      "soundKiExplotion"},
    {{K::objPlayer2Hitbox4Special, K::objPlayer2Hitbox4, K::objPlayer2Hitbox3},  0.8,    3,     1.5,    10,      "soundBlock"},
    {{K::objPlayer2Hitbox2Special, K::objPlayer2Hitbox2, std::nullopt},          0.5,    2,     1,      20,      "soundBlock"},
    {{K::objHitbox1Special, K::objHitbox1, std::nullopt},                        0.8,    2,     1,      10,      "soundBlock"},
    {{kHeldBeam, std::nullopt, std::nullopt},                                    0.6,    1,     0,      10,      "soundBlock"},
    {{kFreeProjectile, std::nullopt, std::nullopt},                              5,      13,    0,      10,      "soundBlock"},
};

// Rows on the opponent (the attacker is player one). Timer 2: player-two fighter / computer opponent.
constexpr HitRow kOpponentRows[] = {
    // touching                 damage  ki opp  ki P1  state                           timer 2   sound               combo  wall
    {kBlast,                    0.8,    2,      0,     s::EnemyState_Damage,           {8, 10},  "soundKiExplotion", false, true},
    {K::objHitbox4Special,      1.5,    6,      3,     s::EnemyState_Damage3Special,   {40, 45}, "soundHit4",        true,  true},
    {K::objHitbox4,             1.5,    6,      3,     s::EnemyState_Damage3,          {15, 20}, "soundHit4",        true,  true},
    {K::objHitbox3,             1.5,    6,      3,     s::EnemyState_Damage1,          {15, 20}, "soundHit2",        true,  true},
    {K::objHitbox2Special,      1.1,    4,      2,     s::EnemyState_Damage2Special,   {9, 20},  "soundHit3",        true,  true},
    {K::objHitbox2,             1.1,    4,      2,     s::EnemyState_Damage2,          {5, 13},  "soundHit3",        true,  true},
    {K::objHitboxSpecial,       2,      5,      2.5,   s::EnemyState_Damage,           {15, 35}, "soundHit1",        true,  true},
    {K::objHitbox,              2,      5,      2.5,   s::EnemyState_Damage,           {6, 22},  "soundHit1",        true,  true},
    {kHeldBeam,                 1.6,    2.5,    0,     s::EnemyState_Damage,           {20, 20}, "soundHit1",        false, true},
    {kFreeProjectile,           20,     20,     0,     s::EnemyState_Damage2,          {10, 10}, "soundHit2",        false, false},
};

// Never returning is what lets the lookups hand back a reference without a value for "not found".
[[noreturn]] void noRow(const char* table) {
  std::fprintf(stderr, "duel: a hitting object with no row in %s\n", table);
  std::abort();
}

// The first match wins, so a second row for the same touch would never be used.
const HitRow& findRow(std::span<const HitRow> rows, Touch t, const char* table) {
  for (const HitRow& r : rows)
    if (r.touching == t) return r;
  noRow(table);
}

// BlockDamage counts as blocking, so further hits during the recoil of a blocked one are blocked
// too.
bool blocking(const Fighter& f) {
  return f.state == s::PlayerState_Block || f.state == s::PlayerState_BlockDamage;
}

// The attacker's combo stage, by the move it is in when its hit lands.
void countCombo(Fighter& attacker, int comboSoundPriority) {
  // The isSet tests keep an empty slot from matching the current state. Landing attack3 stores 1,
  // attack4 stores 2, and attack5 plays the combo sound and goes back to 0; a hit from another
  // move leaves the stage unchanged.
  if (attacker.attack3.isSet() && attacker.state == attacker.attack3) {
    attacker.combo = 1;
  } else if (attacker.attack4.isSet() && attacker.state == attacker.attack4) {
    attacker.combo = 2;
  } else if (attacker.attack5.isSet() && attacker.state == attacker.attack5) {
    playSound(attacker.engine(), "soundCombo", comboSoundPriority);
    attacker.combo = 0;
  }
}

void endCloseUp(eng::Engine& e) {
  destroySpecialWalls(e);
  setCameraMode(e, CameraMode::Fight);
}

// The part common to every kind: spark or burst, the object removed, and for
// held beams the once-every-14-frames gate. False when the contact does nothing more.
bool takeContact(Fighter& victim, HittingObject& obj, Touch t) {
  eng::Engine& e = victim.engine();
  const BodyPoint hit = shownAt(victim);
  switch (t.what) {
    case Touch::What::Hitbox:
      createHitSpark(e, hit.x, hit.y);
      // Removing the object makes a hitbox land only once.
      obj.destroy();
      return true;
    case Touch::What::Blast:
      // At the blast, as high as hits show on the victim; the blast removes itself.
      burstAt(e, obj.x, hit.y);
      return true;
    case Touch::What::HeldBeam:
      // The flag belongs to the victim and not to the beam, so several beams touching together
      // still share one gate. A refused contact costs no hp, gives no ki and shows no spark.
      if (!victim.canHurt) return false;
      victim.canHurt = false;
      createHitSpark(e, hit.x, hit.y);
      victim.setTimer(fighter_timer::kBeamHurt, kBeamHurtFrames);
      return true;
    case Touch::What::FreeProjectile:
      obj.destroy();
      createHitSpark(e, hit.x, hit.y, art::names::kProjectileHit);
      return true;
  }
  return false;
}

}  // namespace

std::span<const HitRow> playerOneRows() { return kPlayerOneRows; }
std::span<const BlockedRow> playerOneBlockedRows() { return kPlayerOneBlockedRows; }
std::span<const HitRow> opponentRows() { return kOpponentRows; }

const HitRow& playerOneRow(Touch t) { return findRow(kPlayerOneRows, t, "player one's rows"); }
const HitRow& opponentRow(Touch t) { return findRow(kOpponentRows, t, "the opponent's rows"); }

const BlockedRow& playerOneBlockedRow(Touch t) {
  // A blocked row can stand for up to three kinds that share the same numbers; empty places are
  // skipped.
  for (const BlockedRow& r : kPlayerOneBlockedRows)
    for (const std::optional<Touch>& k : r.touching)
      if (k && *k == t) return r;
  noRow("player one's blocked rows");
}

// The casts rely on category() matching the object's real class. An aura separates a held beam,
// which stays after contact, from a free projectile, which takeContact destroys.
Touch touchOf(const HittingObject& obj) {
  switch (obj.category()) {
    case HitCategory::Hitbox: return static_cast<const Hitbox&>(obj).kind;
    case HitCategory::Blast: return kBlast;
    case HitCategory::Special: return static_cast<const SpecialObject&>(obj).hasAura ? kHeldBeam : kFreeProjectile;
  }
  return kBlast;
}

void hitPlayerOne(objPlayer1& victim, HittingObject& obj) {
  eng::Engine& e = victim.engine();
  MatchGlobals& g = globals(e);
  // Classified before takeContact, which may destroy the object; after that only t is used.
  const Touch t = touchOf(obj);
  // Comes before the contact is accepted, so even a beam held back by its gate silences the charge
  // sounds, the transformation's included.
  stopChargeSounds(e);
  if (!takeContact(victim, obj, t)) return;
  // Can be null; the victim is then hurt as usual and only the attacker's ki and combo are left
  // out.
  objPlayer2* attacker = opponent(e);
  if (!blocking(victim)) {
    const HitRow& row = playerOneRow(t);
    victim.hp -= row.damage;
    // Player one's hp is also kept in the globals, and both must lose the same amount; hitOpponent
    // changes only the fighter's own hp.
    g.hp -= row.damage;
    victim.ki += row.kiVictim;
    if (attacker) attacker->ki += row.kiAttacker;
    // Both columns hold equal values in player one's rows, so the choice of column makes no
    // difference here.
    victim.setTimer(fighter_timer::kHurt, row.timer2.computer);
    if (row.comboCounting && attacker) countCombo(*attacker, kHighPriority);
    // False only for the free projectile, which leaves the special walls and the camera as they
    // are.
    if (row.removesSpecialWall) endCloseUp(e);
    playSound(e, row.sound, kHighPriority);
    victim.state = row.state;
    return;
  }
  // Blocking reduces the loss but does not remove it: objHitbox1 takes 0.8 instead of 2, a free
  // projectile 5 instead of 20. A blocked hit counts no combo and leaves the camera and walls
  // alone.
  const BlockedRow& row = playerOneBlockedRow(t);
  victim.hp -= row.damage;
  g.hp -= row.damage;
  victim.ki += row.kiVictim;
  if (attacker) attacker->ki += row.kiAttacker;
  victim.setTimer(fighter_timer::kBlockDamage, row.timer6);
  playSound(e, row.sound, kHighPriority);
  victim.state = s::PlayerState_BlockDamage;
}

void hitOpponent(objPlayer2& victim, HittingObject& obj) {
  eng::Engine& e = victim.engine();
  const Touch t = touchOf(obj);
  // Every contact on this side ends a close-up, also a held beam that cannot hurt yet.
  setCameraMode(e, CameraMode::Fight);
  if (!takeContact(victim, obj, t)) return;
  const HitRow& row = opponentRow(t);
  objPlayer1* attacker = playerOne(e);
  victim.hp -= row.damage;
  victim.ki += row.kiVictim;
  if (attacker) attacker->ki += row.kiAttacker;
  // The two kinds of opponent are stunned for different times: objHitbox arms 22 frames for a
  // computer opponent and 6 for a player-two fighter.
  victim.setTimer(fighter_timer::kHurt, victim.isIA ? row.timer2.computer : row.timer2.playerTwo);
  if (row.comboCounting && attacker) countCombo(*attacker, kLowPriority);
  // The camera is already back in Fight mode from the top of the function, so here the flag
  // decides only whether the special walls go.
  if (row.removesSpecialWall) endCloseUp(e);
  playSound(e, row.sound, kHighPriority);
  victim.state = row.state;
}

void requireHitTableSounds(const eng::Engine& engine) {
  auto need = [&](std::string_view name) { engine.sounds().require(name); };
  for (const HitRow& r : kPlayerOneRows) need(r.sound);
  for (const BlockedRow& r : kPlayerOneBlockedRows) need(r.sound);
  for (const HitRow& r : kOpponentRows) need(r.sound);
  // The combo sound and the projectile's sprite are named in code and not in a row, so the loops
  // above do not reach them.
  need("soundCombo");
  engine.sprites().require(art::names::kProjectileHit);
}

void objPlayer1::declare(eng::ObjectType& type) {
  // The side passed is the attacker's, not the victim's. The casts hold as long as the types under
  // that root derive from HittingObject.
  type.onCollision(hittingRoot(Side::Opponent), [](eng::Instance& self, eng::Instance& other) {
    hitPlayerOne(static_cast<objPlayer1&>(self), static_cast<HittingObject&>(other));
  });
}

void objPlayer2::declare(eng::ObjectType& type) {
  type.onCollision(hittingRoot(Side::PlayerOne), [](eng::Instance& self, eng::Instance& other) {
    hitOpponent(static_cast<objPlayer2&>(self), static_cast<HittingObject&>(other));
  });
}

}  // namespace duel
