// The player-two held beams and rushes: the computer twins' rows with the
// side's changes. No rush dashes or places itself, so it meets player one
// only when it starts within reach.
#include <optional>
#include <vector>

#include "fighter/generic_states.h"
#include "player_two/supers.h"

namespace duel::player_two_specials {

namespace {

namespace os = opponent_specials;
using namespace specials::events;
using specials::Do;
using specials::Event;
using specials::RushRow;
using specials::Stop;
using specials::When;

struct BeamChange {
  std::string_view state, twin;
  std::optional<double> release;
};

// Speeds and the camera come from the side's rules.
constexpr BeamChange kBeamChanges[] = {
    {"EnemyState_Fighter1Form0Special1", "IAState_Fighter1Form0Special1", 8},
    {"EnemyState_QuenlarIxaSpecial1", "IAState_QuenlarIxaSpecial1", {}},
    {"EnemyState_TorvikIxaSpecial1", "IAState_TorvikIxaSpecial1", {}},
    {"EnemyState_TorvikIxa2Special1", "IAState_TorvikIxa2Special1", {}},
    {"EnemyState_SelwykSpecial1", "IAState_SelwykSpecial1", {}},
    {"EnemyState_LucraneForm0Special2", "IAState_LucraneForm0Special2", {}},
};

struct RushChange {
  std::string_view state, twin;
  Stop stop = Stop::Both;
  std::optional<double> hitRate{};       // every hitbox's images per second
  std::optional<double> drain{};         // per frame
  std::optional<double> secondLookFrom{};  // the image from which the last test runs
  std::span<const Event> events{};       // in place of the twin's, written out whole
  const specials::ProjectileShot* projectile = nullptr;
};

constexpr StateRef hurt2Special = states::PlayerState_Hurt2Special;
constexpr std::string_view kF2Shape = "Fighter2Form1Special2Hitbox";

// Falls while it flies: the twin's level shot becomes a dropped Solmara.
constexpr specials::ProjectileShot kFallingSolmara{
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

std::span<const specials::BeamRow> beamRows() {
  static const std::vector<specials::BeamRow> rows = [] {
    std::vector<specials::BeamRow> out;
    for (const BeamChange& c : kBeamChanges) {
      specials::BeamRow row = *os::beamRow(c.twin);
      row.state = c.state;
      if (c.release) row.release = *c.release;
      row.rules = &rules();
      out.push_back(row);
    }
    return out;
  }();
  return rows;
}

std::span<const RushRow> rushRows() { return rushes().rows; }

std::string_view twinOf(std::string_view state) {
  for (const BeamChange& c : kBeamChanges)
    if (c.state == state) return c.twin;
  for (const RushChange& c : kRushChanges)
    if (c.state == state) return c.twin;
  return detail::projectileTwinOf(state);
}

}  // namespace duel::player_two_specials
