#pragma once
// The hit table: what a hit does to the fighter that is touched and to the
// attacker. Each side's parent handles every hitting object of the other side
// with one collision handler (so the rows of one frame run in creation order
// and the last one decides), and looks the row up by what touched it.
#include <optional>
#include <span>
#include <string_view>

#include "fighter/hitting.h"
#include "fighter/record.h"

namespace duel {

// What touched the fighter, as the table's first column names it.
struct Touch {
  enum class What { Hitbox, Blast, HeldBeam, FreeProjectile };
  What what = What::Blast;
  HitKind kind = HitKind::objHitbox;  // hitboxes only

  constexpr Touch(HitKind k) : what(What::Hitbox), kind(k) {}  // NOLINT: rows read like the table
  constexpr Touch(What w) : what(w) {}                         // NOLINT
  constexpr bool operator==(const Touch& o) const { return what == o.what && (what != What::Hitbox || kind == o.kind); }
};
inline constexpr Touch kBlast{Touch::What::Blast};
inline constexpr Touch kHeldBeam{Touch::What::HeldBeam};
inline constexpr Touch kFreeProjectile{Touch::What::FreeProjectile};

// Length of timer 2 on the opponent side: player-two fighter / computer opponent.
struct Recovery {
  int playerTwo;
  int computer;
};

struct HitRow {
  Touch touching;
  double damage;
  double kiVictim;
  double kiAttacker;
  StateRef state;
  Recovery timer2;  // player one's rows give one length for both
  std::string_view sound;
  bool comboCounting;
  bool removesSpecialWall;
};

struct BlockedRow {
  std::array<std::optional<Touch>, 3> touching;
  double damage;
  double kiVictim;
  double kiAttacker;
  int timer6;
  std::string_view sound;
};

std::span<const HitRow> playerOneRows();
std::span<const BlockedRow> playerOneBlockedRows();
std::span<const HitRow> opponentRows();
const HitRow& playerOneRow(Touch t);
const BlockedRow& playerOneBlockedRow(Touch t);
const HitRow& opponentRow(Touch t);

// What a hitting object counts as in the table.
Touch touchOf(const HittingObject& obj);

// The handlers, as the parents' collision events call them.
void hitPlayerOne(objPlayer1& victim, HittingObject& obj);
void hitOpponent(objPlayer2& victim, HittingObject& obj);

// Every sound the table plays, for the start-up check.
void requireHitTableSounds(const eng::Engine& engine);

}  // namespace duel
