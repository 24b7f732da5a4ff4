// The player-two rushes: the computer twins' rows with the side's changes. No
// rush dashes or places itself, so it meets player one only when it starts
// within reach.
#include <optional>
#include <vector>

#include "fighter/generic_states.h"
#include "player_two/powers.h"

namespace duel::player_two::specials {

namespace {

namespace os = opponents::specials;
using namespace shared::events;
using shared::Do;
using shared::Event;
using shared::RushRow;
using shared::Stop;
using shared::When;

struct RushChange {
  std::string_view state, twin;
  Stop stop = Stop::Both;
  std::optional<double> hitRate{};       // every hitbox's images per second
  std::optional<double> drain{};         // per frame
  std::optional<double> secondLookFrom{};  // the image from which the last test runs
  std::span<const Event> events{};       // in place of the twin's, written out whole
  const shared::ProjectileShot* projectile = nullptr;
};

constexpr StateRef hurt2Special = states::PlayerState_Hurt2Special;
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";

// Falls while it flies: the twin's level shot becomes a dropped Solmara.
constexpr shared::ProjectileShot kFallingSolmara{
    .dx = 20, .dy = -6, .sx = 18, .sy = 15, .sprite = "Solmara", .flash = true};

// The far step and the repeat hitbox come later than the twin's; the throw too.
constexpr Event kFighter2Form1Special2[] = {
    hitboxOn(4, {HitKind::objPlayer2Hitbox2Special, -10, kF2Shape, 4, 8}),
    testOn(8, hurt2Special),
    on(8, Do::FarStep),
    hitbox(When::Span, 11, 17, {HitKind::objHitbox1, 0, kF2Shape, 4, 8}, true),
    from(18, Do::Projectile),
};

const RushChange kRushChanges[] = {
    {.state = "EnemyState_Fighter1Form1Special2", .twin = "IAState_Fighter1Form1Special2"},
    {.state = "EnemyState_Fighter2Form1Special2", .twin = "IAState_Fighter2Form1Special2",
     .events = kFighter2Form1Special2, .projectile = &kFallingSolmara},
    // Keeps the speed it had: the step goes on moving it.
    {.state = "EnemyState_DashelSpecial2", .twin = "IAState_DashelSpecial2", .stop = Stop::None, .hitRate = 12,
     .drain = os::kSlowDrain},
    {.state = "EnemyState_TorvikIxa2Special2", .twin = "IAState_TorvikIxa2Special2"},
    {.state = "EnemyState_SelwykSpecial2", .twin = "IAState_SelwykSpecial2", .secondLookFrom = 12},
};

std::vector<Event> changedEvents(const RushChange& c, const RushRow& twin) {
  if (!c.events.empty()) return {c.events.begin(), c.events.end()};
  std::vector<Event> out;
  for (Event ev : twin.events) {
    if (ev.what == Do::Dash || ev.what == Do::Place) continue;
    if (c.hitRate && (ev.what == Do::Hitbox || ev.what == Do::HitboxOrDrain)) ev.hit.perSecond = *c.hitRate;
    if (c.drain && (ev.what == Do::Drain || ev.what == Do::HitboxOrDrain)) ev.drain = *c.drain;
    if (c.secondLookFrom && ev.what == Do::Test && ev.when == When::From) ev.a = *c.secondLookFrom;
    out.push_back(ev);
  }
  return out;
}

struct Rushes {
  std::vector<std::vector<Event>> events;
  std::vector<RushRow> rows;
};

const Rushes& rushes() {
  static const Rushes built = [] {
    Rushes r;
    r.events.reserve(std::size(kRushChanges));
    for (const RushChange& c : kRushChanges) {
      const RushRow& twin = *os::rushRow(c.twin);
      r.events.push_back(changedEvents(c, twin));
      RushRow row = twin;
      row.state = c.state;
      row.stop = c.stop;
      row.events = r.events.back();
      row.rules = &rules();
      if (c.projectile) row.projectile = c.projectile;
      r.rows.push_back(row);
    }
    return r;
  }();
  return built;
}

}  // namespace

std::span<const RushRow> rushRows() { return rushes().rows; }

namespace detail {
std::string_view rushTwinOf(std::string_view state) {
  for (const RushChange& c : kRushChanges)
    if (c.state == state) return c.twin;
  return {};
}
}  // namespace detail

}  // namespace duel::player_two::specials
