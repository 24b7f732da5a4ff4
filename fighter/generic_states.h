#pragma once
// The states every fighter of a side shares. Player one's: the hub
// PlayerState_Normal with walking, jumping and the way into every move, the
// block, blast, teleport and special-hold states, the hurt and block-damage
// states the hit table sets, and the dead and win states the referee sets.
// The opponent side's: the hand-over to the computer's idle state, its hurt
// states, its special holds, dead and win. None of them keeps data of its own.
#include "fighter/record.h"

namespace duel {

// Player one (the fighter is an objPlayer1 child; the opponent is objPlayer2's one instance).
void PlayerState_Normal(Fighter& f);
void PlayerState_Block(Fighter& f);
void PlayerState_Shoot(Fighter& f);
void PlayerState_Teleport(Fighter& f);
void PlayerState_Hurt(Fighter& f);
void PlayerState_Hurt2(Fighter& f);
void PlayerState_Hurt2Special(Fighter& f);
void PlayerState_Hurt3(Fighter& f);
void PlayerState_Hurt3Special(Fighter& f);
void PlayerState_Hurt4(Fighter& f);
void PlayerState_BlockDamage(Fighter& f);
void PlayerState_Special1Hold(Fighter& f);
void PlayerState_Special2Hold(Fighter& f);
void PlayerState_Dead(Fighter& f);
void PlayerState_Win(Fighter& f);

// The opponent side (computer opponents and player-two fighters).
void EnemyState_Normal(Fighter& f);
void EnemyState_Damage(Fighter& f);
void EnemyState_Damage1(Fighter& f);
void EnemyState_Damage2(Fighter& f);
void EnemyState_Damage2Special(Fighter& f);
void EnemyState_Damage3(Fighter& f);
void EnemyState_Damage3Special(Fighter& f);
void EnemyState_Special1Hold(Fighter& f);
void EnemyState_Special2Hold(Fighter& f);
void EnemyState_Dead(Fighter& f);
void EnemyState_Win(Fighter& f);

// Handles to the states above, for slots, comparisons and traces.
namespace states {
inline constexpr StateRef PlayerState_Normal{&::duel::PlayerState_Normal, "PlayerState_Normal"};
inline constexpr StateRef PlayerState_Block{&::duel::PlayerState_Block, "PlayerState_Block"};
inline constexpr StateRef PlayerState_Shoot{&::duel::PlayerState_Shoot, "PlayerState_Shoot"};
inline constexpr StateRef PlayerState_Teleport{&::duel::PlayerState_Teleport, "PlayerState_Teleport"};
inline constexpr StateRef PlayerState_Hurt{&::duel::PlayerState_Hurt, "PlayerState_Hurt"};
inline constexpr StateRef PlayerState_Hurt2{&::duel::PlayerState_Hurt2, "PlayerState_Hurt2"};
inline constexpr StateRef PlayerState_Hurt2Special{&::duel::PlayerState_Hurt2Special, "PlayerState_Hurt2Special"};
inline constexpr StateRef PlayerState_Hurt3{&::duel::PlayerState_Hurt3, "PlayerState_Hurt3"};
inline constexpr StateRef PlayerState_Hurt3Special{&::duel::PlayerState_Hurt3Special, "PlayerState_Hurt3Special"};
inline constexpr StateRef PlayerState_Hurt4{&::duel::PlayerState_Hurt4, "PlayerState_Hurt4"};
inline constexpr StateRef PlayerState_BlockDamage{&::duel::PlayerState_BlockDamage, "PlayerState_BlockDamage"};
inline constexpr StateRef PlayerState_Special1Hold{&::duel::PlayerState_Special1Hold, "PlayerState_Special1Hold"};
inline constexpr StateRef PlayerState_Special2Hold{&::duel::PlayerState_Special2Hold, "PlayerState_Special2Hold"};
inline constexpr StateRef PlayerState_Dead{&::duel::PlayerState_Dead, "PlayerState_Dead"};
inline constexpr StateRef PlayerState_Win{&::duel::PlayerState_Win, "PlayerState_Win"};
inline constexpr StateRef EnemyState_Normal{&::duel::EnemyState_Normal, "EnemyState_Normal"};
inline constexpr StateRef EnemyState_Damage{&::duel::EnemyState_Damage, "EnemyState_Damage"};
inline constexpr StateRef EnemyState_Damage1{&::duel::EnemyState_Damage1, "EnemyState_Damage1"};
inline constexpr StateRef EnemyState_Damage2{&::duel::EnemyState_Damage2, "EnemyState_Damage2"};
inline constexpr StateRef EnemyState_Damage2Special{&::duel::EnemyState_Damage2Special, "EnemyState_Damage2Special"};
inline constexpr StateRef EnemyState_Damage3{&::duel::EnemyState_Damage3, "EnemyState_Damage3"};
inline constexpr StateRef EnemyState_Damage3Special{&::duel::EnemyState_Damage3Special, "EnemyState_Damage3Special"};
inline constexpr StateRef EnemyState_Special1Hold{&::duel::EnemyState_Special1Hold, "EnemyState_Special1Hold"};
inline constexpr StateRef EnemyState_Special2Hold{&::duel::EnemyState_Special2Hold, "EnemyState_Special2Hold"};
inline constexpr StateRef EnemyState_Dead{&::duel::EnemyState_Dead, "EnemyState_Dead"};
inline constexpr StateRef EnemyState_Win{&::duel::EnemyState_Win, "EnemyState_Win"};
}  // namespace states

// Puts the real dead, win and normal states into sharedStates() (what the referee assigns).
void registerGenericStates();
// Every sound these states play or stop, for the start-up check (stops with the name).
void requireGenericStateSounds(const eng::Engine& engine);

// The five charge sounds that a hit or PlayerState_Normal stops.
// `keepTransformSound` spares the sound of a transformation that has just completed.
void stopChargeSounds(eng::Engine& engine, bool keepTransformSound = false);

// Facing senses, each a strict comparison of x (equal x gives -1).
// Player-one moves: 1 when the opponent stands to the left.
int facingForPlayerOneMove(const Fighter& self, const Fighter& other);
// Player-one hurt, block-damage and dead states: 1 when the opponent stands to the right.
int facingForPlayerOneHurt(const Fighter& self, const Fighter& other);
// Opponent-side moves: 1 when player one stands to the right.
int facingForOpponentMove(const Fighter& self, const Fighter& other);
// Opponent-side hurt and dead states: 1 when player one stands to the left.
int facingForOpponentHurt(const Fighter& self, const Fighter& other);

// Images per frame for n images per second.
constexpr double perSecond(double n) { return n / eng::kFramesPerSecond; }

// Positions and speeds are sums of per-frame steps: a strict comparison
// ignores differences within the runtime's image tolerance.
inline constexpr double kCompareTolerance = 1e-6;
constexpr bool clearlyBelow(double a, double b) { return a < b - kCompareTolerance; }
constexpr bool clearlyAbove(double a, double b) { return a > b + kCompareTolerance; }

// Animates at `rate` images per frame until the last image, then holds it.
void animateToLastImage(Fighter& f, double rate);

}  // namespace duel
