/*
 * Builds a player-two fighter's pose table by taking the twin's table for the same form and
 * overwriting single entries. The changes sit in constant tables whose code lists are packed into
 * bit sets at compile time. poseSpecs writes the speeds first and then the sprite, and
 * poseSpriteNames works through poseSpecs, so both see the same changes.
 */
#include "player_two/poses.h"

#include <algorithm>

#include "fighter/generic_states.h"

namespace duel {

namespace {

// "1-3,6,10-12": the codes listed, ranges inclusive.
constexpr CodeSet codes(std::string_view list) {
  // Reads one entry a turn: "1-3,6" gives first 1 and last 3, setting bits 1 to 3, then 6 alone,
  // setting bit 6. Codes must stay within 0 to 63, as a wider shift is no constant expression and
  // stops the build. Only digits, hyphens and commas may appear: nothing steps over a space, so
  // the loop would not end.
  CodeSet set = 0;
  std::size_t k = 0;
  auto number = [&] {
    int v = 0;
    while (k < list.size() && list[k] >= '0' && list[k] <= '9') v = v * 10 + (list[k++] - '0');
    return v;
  };
  while (k < list.size()) {
    const int first = number();
    int last = first;
    if (k < list.size() && list[k] == '-') {
      ++k;
      last = number();
    }
    // A single code has last equal to first and runs once; a descending range sets nothing.
    for (int c = first; c <= last; ++c) set |= CodeSet{1} << c;
    if (k < list.size() && list[k] == ',') ++k;
  }
  return set;
}
static_assert(codes("1-3,6") == 0b1001110);

constexpr std::optional<double> kState = std::nullopt;
// Matches only a twin whose formMax is 0; otherwise poseSpecs compares the row with the form
// number.
constexpr int kAny = -1;

// clang-format off
constexpr PoseSpeedChange kChanges[] = {
    // object               form  n/s  instead of  on codes
    {"objPlayer2Fighter1",  0,    12,  10,     codes("1-3,6,7,10-12,16,20-23")},
    {"objPlayer2Fighter1",  1,    12,  kState, codes("0")},
    {"objPlayer2Fighter1",  1,    12,  10,     codes("1-3,6,7,10-23,32")},
    {"objPlayer2Fighter1",  1,    8,   10,     codes("8")},
    {"objPlayer2Fighter2",  0,    12,  10,     codes("1-3,8,10-16,18-23,32")},
    {"objPlayer2Fighter2",  0,    12,  14,     codes("6")},
    {"objPlayer2Fighter2",  1,    12,  kState, codes("0")},
    {"objPlayer2Fighter2",  1,    12,  10,     codes("1-3,6,7,9,11-23,32")},
    {"objPlayer2Fighter2",  1,    8,   6,      codes("8")},
    {"objPlayer2Fighter2",  1,    12,  8,      codes("10")},
    {"objQuenlarIxa2",      kAny, 12,  10,     codes("1-3,11,12,16,20-23,32")},
    {"objQuenlarIxa2",      kAny, 12,  14,     codes("6")},
    {"objDashel2",          kAny, 12,  10,     codes("1-3,7-12,16,20-23,32")},
    {"objDashel2",          kAny, 12,  14,     codes("6")},
    {"objTorvikIxa2",       0,    12,  10,     codes("1-3,7-12,16,20-23,32")},
    {"objTorvikIxa2",       0,    12,  14,     codes("6")},
    {"objTorvikIxa2",       1,    12,  kState, codes("0")},
    {"objTorvikIxa2",       1,    12,  10,     codes("1-3,6,7,9-23,32")},
    {"objTorvikIxa2",       1,    8,   10,     codes("8")},
    {"objSelwyk2",          kAny, 12,  10,     codes("1-3,7-12,16,20-23,32")},
    {"objSelwyk2",          kAny, 12,  14,     codes("6")},
    {"objOrbec2",           kAny, 12,  10,     codes("1-3,11,12,16,20-23,32")},
    {"objOrbec2",           kAny, 12,  14,     codes("6")},
    {"objLucrane2",         0,    12,  10,     codes("1-3,11,12,16,20-23")},
    {"objLucrane2",         0,    12,  14,     codes("6")},
    {"objLucrane2",         1,    12,  kState, codes("0")},
    {"objLucrane2",         1,    12,  10,     codes("1-3,6,11-23,32")},
    {"objLucrane2",         1,    8,   12,     codes("8")},
};
// clang-format on

// The one sprite change: Orbec blocks in the air in its air-block pose, where its twin shows the ground block.
struct SpriteChange {
  std::string_view object;
  CodeSet codes;
  // The ending alone: poseSpecs puts the form's tag in front.
  std::string_view pose;
};
constexpr SpriteChange kSpriteChanges[] = {
    {"objOrbec2", codes("20,21"), "AirBlock"},
};

}  // namespace

std::span<const PoseSpeedChange> poseSpeedChanges() { return kChanges; }

std::optional<PoseSpecTable> poseSpecs(const PlayerTwoRow& row, int form) {
  const OpponentRow& twin = twinOf(row);
  std::optional<PoseSpecTable> t = poseSpecs(twin, form);
  // Without a table for this form there is nothing to change, and t must hold one before it is
  // written below.
  if (!t) return t;
  const bool oneForm = twin.formMax == 0;
  // A one-form fighter uses tag 0 whatever form was passed.
  const int f = oneForm ? 0 : form;
  const std::string_view tag = twin.formTags[static_cast<std::size_t>(f)];
  for (const PoseSpeedChange& c : kChanges) {
    if (c.object != row.name || c.form != (oneForm ? kAny : f)) continue;
    // The rate replaces the speed whatever it was; from is not compared.
    for (int code = 0; code < kActionCount; ++code)
      if (hasCode(c.codes, code)) (*t)[static_cast<std::size_t>(code)].speed = perSecond(c.rate);
  }
  // For objOrbec2, codes 20 and 21 keep the 12 images per second set above and change only their
  // sprite.
  for (const SpriteChange& c : kSpriteChanges) {
    if (c.object != row.name) continue;
    for (int code = 0; code < kActionCount; ++code)
      if (hasCode(c.codes, code)) (*t)[static_cast<std::size_t>(code)].sprite = std::string(tag) + std::string(c.pose);
  }
  return t;
}

std::vector<std::string> poseSpriteNames(const PlayerTwoRow& row) {
  return poseSpriteNames(twinOf(row).formMax, [&row](int form) { return poseSpecs(row, form); });
}

}  // namespace duel
