#include "fighter/generic_states.h"

namespace duel {

void PlayerState_Normal(Fighter&) {}
void PlayerState_Block(Fighter&) {}
void PlayerState_Shoot(Fighter&) {}
void PlayerState_Teleport(Fighter&) {}
void PlayerState_Hurt(Fighter&) {}
void PlayerState_Hurt2(Fighter&) {}
void PlayerState_Hurt2Special(Fighter&) {}
void PlayerState_Hurt3(Fighter&) {}
void PlayerState_Hurt3Special(Fighter&) {}
void PlayerState_Hurt4(Fighter&) {}
void PlayerState_BlockDamage(Fighter&) {}
void PlayerState_Special1Hold(Fighter&) {}
void PlayerState_Special2Hold(Fighter&) {}
void PlayerState_Dead(Fighter&) {}
void PlayerState_Win(Fighter&) {}
void EnemyState_Normal(Fighter&) {}
void EnemyState_Damage(Fighter&) {}
void EnemyState_Damage1(Fighter&) {}
void EnemyState_Damage2(Fighter&) {}
void EnemyState_Damage2Special(Fighter&) {}
void EnemyState_Damage3(Fighter&) {}
void EnemyState_Damage3Special(Fighter&) {}
void EnemyState_Special1Hold(Fighter&) {}
void EnemyState_Special2Hold(Fighter&) {}
void EnemyState_Dead(Fighter&) {}
void EnemyState_Win(Fighter&) {}

void registerGenericStates() {}
void stopChargeSounds(eng::Engine&) {}
int facingForPlayerOneMove(const Fighter& self, const Fighter& other) { return other.x < self.x ? 1 : -1; }
int facingForPlayerOneHurt(const Fighter& self, const Fighter& other) { return other.x > self.x ? 1 : -1; }
int facingForOpponentMove(const Fighter& self, const Fighter& other) { return other.x > self.x ? 1 : -1; }
int facingForOpponentHurt(const Fighter& self, const Fighter& other) { return other.x < self.x ? 1 : -1; }

}  // namespace duel
