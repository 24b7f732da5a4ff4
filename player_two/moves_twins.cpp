// The player-two rows, made once from the computer twins' rows: the chain
// goes on by the second player's presses instead of the gap or a coin, every
// hit drifts 0.3 px a frame, every hitting object animates at 12 images a
// second, and every move ends in EnemyState_Normal.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fighter/generic_states.h"
#include "opponents/moves_tables.h"
#include "opponents/opponent.h"
#include "player_two/moves_tables.h"
#include "player_two/roster.h"

namespace duel::player_two {

using moves::ChargeLoop;
using moves::ChargeRow;
using moves::Flag;
using moves::MeleeMove;
using moves::MeleeRow;
using moves::SideTables;
using moves::TransformRow;

namespace {

// The fields in order are the action, the flag cleared, the flag the chain sets and the Fighter
// member for the press that goes on. Each hit clears what the one before it sets: kHit1 sets
// canAttack2, which kHit2 clears, and kHit2 sets canAttack3 for kHit3 or kDown.
constexpr MeleeMove kHit1{Action::Combo1Attack1, Flag::canAttack, Flag::canAttack2, &Fighter::attack2};
constexpr MeleeMove kHit2{Action::Combo1Attack2, Flag::canAttack2, Flag::canAttack3, &Fighter::attack3};
constexpr MeleeMove kHit3{Action::Combo1Attack3, Flag::canAttack3, Flag::none};
constexpr MeleeMove kDown{Action::DownAttack, Flag::canAttack3, Flag::none};
// With Flag::none twice, this hit stands outside the canAttack chain; it resets the combo on entry
// instead.
constexpr MeleeMove kHit4{.action = Action::Combo1Attack4, .clears = Flag::none, .chainSets = Flag::none,
                          .dashIn = true, .resetsComboOnEntry = true};
constexpr MeleeMove kHit5{.action = Action::Combo1Attack5, .clears = Flag::none, .chainSets = Flag::none,
                          .dashIn = true, .resetsComboOnEntry = true};
constexpr MeleeMove kAir1{Action::AirAttack1, Flag::canAttack, Flag::canAttack2, &Fighter::airattack2};
// There are two ways on from here, airattack3 or attackdown, and both follow-ups clear canAttack3.
constexpr MeleeMove kAir2{Action::AirAttack2, Flag::canAttack2, Flag::canAttack3, &Fighter::airattack3,
                          &Fighter::attackdown};
constexpr MeleeMove kAir3{Action::AirAttack3, Flag::canAttack3, Flag::none};

constexpr moves::HitRate kRate = moves::perSec(12);
constexpr double kDrift = 0.3;

struct Family {
  const MeleeMove* move;
  moves::MeleeTable table;  // the twins' and these rows'
  std::string_view suffix;
};
// The order here is the order of the rows in Tables::melee, and tables() cuts that vector by
// index, so a family's place in this list fixes its slice. The suffix builds the state names and
// is what kMeleeChanges matches.
const Family kFamilies[] = {
    {&kHit1, &SideTables::hit1, "Attack"},        {&kHit2, &SideTables::hit2, "Attack2"},
    {&kHit3, &SideTables::hit3, "Attack3"},       {&kHit4, &SideTables::hit4, "Attack4"},
    {&kHit5, &SideTables::hit5, "Attack5"},       {&kDown, &SideTables::downAttack, "AttackDown"},
    {&kAir1, &SideTables::airHit1, "AirAttack"},  {&kAir2, &SideTables::airHit2, "AirAttack2"},
    {&kAir3, &SideTables::airHit3, "AirAttack3"},
};

// Where one character's move differs from its twin's beyond the side's changes.
struct MeleeChange {
  // Matched against the twin's comboTag and the family suffix. An empty optional leaves the twin's
  // value standing.
  std::string_view tag;
  std::string_view move;
  std::optional<double> endImage;
  std::optional<double> downPerScale;  // dash-in: this x scale px below player one
};
// clang-format off
constexpr MeleeChange kMeleeChanges[] = {
    {"Dashel",     "Attack2",    4,            std::nullopt},
    {"Selwyk",     "AirAttack3", 4,            std::nullopt},
    {"QuenlarIxa", "Attack5",    std::nullopt, 15},
    {"Dashel",     "Attack5",    std::nullopt, 15},
    {"Selwyk",     "Attack5",    std::nullopt, 15},
    {"Orbec",      "Attack5",    std::nullopt, 15},
};
// clang-format on

struct ChargeFrom {
  // Both names are needed, since one is not always the other with a new prefix:
  // IAState_LucraneCharge becomes EnemyState_OrbecCharge.
  std::string_view twin, state;
  ChargeLoop loop;  // one loop for both forms
};
constexpr ChargeFrom kCharges[] = {
    {"IAState_Fighter1Charge", "EnemyState_Fighter1Charge", {4, 2}},
    {"IAState_Fighter2Charge", "EnemyState_Fighter2Charge", {4, 1}},
    {"IAState_TorvikIxaCharge", "EnemyState_TorvikIxaCharge", {4, 3}},
    {"IAState_LucraneCharge", "EnemyState_OrbecCharge", {2, 0}},
};

struct TransformFrom {
  std::string_view twin, state;
  double cost;
};
constexpr TransformFrom kTransforms[] = {
    {"IAState_Fighter1Transform", "EnemyState_Fighter1Transform", 0},
    {"IAState_Fighter2Transform", "EnemyState_Fighter2Transform", 0},
    {"IAState_LucraneTransform", "EnemyState_LucraneTransform", 100},
};

[[noreturn]] void missingTwin(std::string_view name) {
  std::fprintf(stderr, "duel: no computer row %.*s to make a player-two move from\n", static_cast<int>(name.size()),
               name.data());
  std::abort();
}

// The result refers into the caller's rows, so its address can be kept as the twin. A name that is
// not there ends the program when the tables are first built.
template <class Row>
const Row& find(std::span<const Row> rows, std::string_view name) {
  for (const Row& r : rows)
    if (r.state == name) return r;
  missingTwin(name);
}

// Each vector of rows has a vector of twins beside it with the same index. Rows and sides point
// into names and the row vectors, so the built object may be moved, which keeps the vectors'
// buffers, but a copy would still point into its source.
struct Tables {
  std::vector<std::string> names;
  std::vector<MeleeRow> melee;
  std::vector<const MeleeRow*> meleeTwins;
  std::vector<ChargeRow> charges;
  std::vector<const ChargeRow*> chargeTwins;
  std::vector<TransformRow> transforms;
  std::vector<const TransformRow*> transformTwins;
  SideTables sides{.rules = &kPlayerTwoRules};
};

const Tables& tables() {
  static const Tables t = [] {
    Tables t;
    const std::size_t count = playerTwoRoster().size() * std::size(kFamilies);
    // The rows keep views of these names: no reallocation once reserved.
    t.names.reserve(count);
    t.melee.reserve(count);
    const SideTables& twins = opponents::moveTables();
    // Families outside, fighters inside: with eight fighters, row k * 8 + j is fighter j's hit in
    // family k, and the slicing below depends on that.
    for (const Family& fam : kFamilies) {
      for (const PlayerTwoRow& who : playerTwoRoster()) {
        const std::string_view tag = duel::twinOf(who).comboTag;
        const MeleeRow& twin = find(twins.*fam.table, "IAState_" + std::string(tag) + std::string(fam.suffix));
        t.names.push_back("EnemyState_" + std::string(tag) + std::string(fam.suffix));
        MeleeRow row = twin;
        row.move = fam.move;
        row.side = &kPlayerTwoRules;
        // The view must come from the string stored in names, not from the temporary it was built
        // from, which dies with its statement.
        row.state = t.names.back();
        for (moves::Strike& s : row.strike) s.rate = kRate;
        row.drift = kDrift;
        row.exit = nullptr;
        // Applied last, over the copied values. Dashel's "Attack2" row gets endImage 4 and its
        // "Attack5" row downPerScale 15; a row without an entry passes through as it is.
        for (const MeleeChange& c : kMeleeChanges) {
          if (c.tag != tag || c.move != fam.suffix) continue;
          if (c.endImage) row.endImage = *c.endImage;
          if (c.downPerScale) row.placement.downPerScale = *c.downPerScale;
        }
        t.melee.push_back(row);
        // twin refers into the opponents' tables, so those must stay in place as long as these do.
        t.meleeTwins.push_back(&twin);
      }
    }
    for (const ChargeFrom& c : kCharges) {
      const ChargeRow& twin = find(twins.charges, c.twin);
      ChargeRow row = twin;
      row.side = &kPlayerTwoRules;
      row.state = c.state;
      row.loop = {c.loop, c.loop};
      t.charges.push_back(row);
      t.chargeTwins.push_back(&twin);
    }
    for (const TransformFrom& c : kTransforms) {
      const TransformRow& twin = find(twins.transforms, c.twin);
      TransformRow row = twin;
      row.side = &kPlayerTwoRules;
      row.state = c.state;
      // Replaces the twin's cost even when the new one is 0.
      row.cost = c.cost;
      t.transforms.push_back(row);
      t.transformTwins.push_back(&twin);
    }
    // Each family's rows stand together, one for each fighter.
    const std::size_t perFamily = playerTwoRoster().size();
    // AirAttack is family 6, so with eight fighters its span is rows 48 to 55.
    for (std::size_t k = 0; k < std::size(kFamilies); ++k)
      t.sides.*kFamilies[k].table = std::span<const MeleeRow>(t.melee).subspan(k * perFamily, perFamily);
    // Taken after the last push_back: these vectors are not reserved, and growing one would leave
    // an earlier span pointing at freed memory.
    t.sides.charges = t.charges;
    t.sides.transforms = t.transforms;
    return t;
  }();
  return t;
}

template <class Row>
const Row& twinAt(const std::vector<Row>& rows, const std::vector<const Row*>& twins, const Row& row) {
  // Compares addresses, not contents: pass a row reached through meleeRows, chargeRows,
  // transformRows or moveTables. A copy matches nothing and ends the program.
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (&rows[k] == &row) return *twins[k];
  missingTwin(row.state);
}

}  // namespace

const SideTables& moveTables() { return tables().sides; }
std::span<const MeleeRow> meleeRows() { return tables().melee; }
std::span<const ChargeRow> chargeRows() { return tables().charges; }
std::span<const TransformRow> transformRows() { return tables().transforms; }

const MeleeRow& twinOf(const MeleeRow& row) { return twinAt(tables().melee, tables().meleeTwins, row); }
const ChargeRow& twinOf(const ChargeRow& row) { return twinAt(tables().charges, tables().chargeTwins, row); }
const TransformRow& twinOf(const TransformRow& row) {
  return twinAt(tables().transforms, tables().transformTwins, row);
}

}  // namespace duel::player_two
