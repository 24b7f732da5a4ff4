/*
 * Builds an opponent's pose table by laying one row of per-character differences over a shared
 * reference table, then turns the sprite names into engine ids and applies a row to a fighter.
 * poseSpecs makes the table as names, so poseSpriteNames can list the art without an engine;
 * resolvePoses needs the engine and yields the kind of row showPose reads. The reference is
 * indexed by action code, the differences are searched by the roster row's name and form. A speed
 * without a value stays empty through these steps, and showPose then leaves the fighter's
 * animation speed as it was.
 */
#include "opponents/poses.h"

#include <algorithm>
#include <string_view>

#include "fighter/generic_states.h"

namespace duel {

namespace {

// A speed written as images per second, a fixed fraction per frame, or left to the state.
struct Speed {
  // PerSecond values are converted when the table is built, PerFrame values are used as they
  // stand, and State becomes an empty optional, whose value field is not read.
  enum class Kind { PerSecond, PerFrame, State } kind;
  double value;
};
constexpr Speed ps(double n) { return {Speed::Kind::PerSecond, n}; }
constexpr Speed kPerFrame008{Speed::Kind::PerFrame, 0.08};
constexpr Speed kState{Speed::Kind::State, 0};

// The reference table (form 0; form 1 differs in three rows, below), as the
// first character has it. Sprite = form tag + pose, except the teleport's.
struct RefRow {
  std::string_view pose;
  Speed speed;
  Mirror mirror;
};
using enum Mirror;
// The position in the array is the action code, since poseSpecs reads kReference[code]; moving a
// row gives its pose to another action. A row left out would still compile as an empty pose, and
// its sprite name would be the bare form tag. poseSpecs later overwrites the sprites of codes 0,
// 20, 21, 31 and 32 and the speeds of 6 to 10 and 32, so changing those cells here does not change
// a finished table.
constexpr RefRow kReference[kActionCount] = {
    {"Entrance", kState, Face},           // 0
    {"Idle", ps(10), Face},               // 1
    {"Left", ps(10), Walk},               // 2
    {"Right", ps(10), Walk},              // 3
    {"Up", ps(5), Face},                  // 4
    {"Down", ps(5), Face},                // 5
    {"Shoot", ps(10), Keep},              // 6
    {"Special1", ps(10), Keep},           // 7
    {"Special2", ps(12), Face},           // 8
    {"Special1Hold", ps(12), Keep},       // 9
    {"Special2Hold", ps(10), Keep},       // 10
    {"Combo1Attack1", ps(10), Keep},      // 11
    {"Combo1Attack2", ps(10), Keep},      // 12
    {"Combo1Attack3", ps(10), Keep},      // 13
    {"Combo1Attack4", ps(10), Keep},      // 14
    {"Combo1Attack5", ps(10), Keep},      // 15
    {"Combo2Attack4", ps(10), Keep},      // 16
    {"Combo2Attack1", ps(10), Keep},      // 17
    {"Combo2Attack2", ps(10), Keep},      // 18
    {"Combo2Attack3", ps(10), Keep},      // 19
    {"AirBlock", ps(10), Keep},           // 20
    {"AirBlock", ps(10), Keep},           // 21
    {"Block", ps(10), Keep},              // 22
    {"Block", ps(10), Keep},              // 23
    {"Charge", ps(14), Keep},             // 24
    {"Charge", ps(14), Keep},             // 25
    {"Damage1", kPerFrame008, Keep},      // 26
    {"Damage4", kPerFrame008, Keep},      // 27
    {"Damage3", kPerFrame008, Keep},      // 28
    {"Damage3", kPerFrame008, Keep},      // 29
    {"Dead", kState, Keep},               // 30
    {"sTeleport", kPerFrame008, Keep},    // 31: the shared sprite, no tag
    {"Transform", ps(12), Keep},          // 32
    {"Win", kState, Keep},                // 33
};

// A cell naming a sprite: the form's own pose, a whole sprite name, or none.
struct SpriteCell {
  enum class Kind { Own, Named, None } kind;
  std::string_view name;
};
constexpr SpriteCell own(std::string_view pose) { return {SpriteCell::Kind::Own, pose}; }
constexpr SpriteCell named(std::string_view sprite) { return {SpriteCell::Kind::Named, sprite}; }
constexpr SpriteCell kNone{SpriteCell::Kind::None, ""};

// Where a character differs from the reference table: codes 0, 6 to 10, 20/21 and 32.
// Speeds in images per second; "face" marks the codes 7 and 8 that turn to player one.
struct Differences {
  std::string_view object;
  int form;  // -1: the one table of a one-form character
  SpriteCell entrance;
  double shoot, special1, special2, special1Hold, special2Hold;
  bool special1Faces, special2Faces;
  std::string_view block20;  // the pose of codes 20 and 21
  SpriteCell transform;
  double transformSpeed;
};
constexpr bool F = true;
constexpr bool k_ = false;
constexpr int kAny = -1;

// A two-form character needs a row for form 0 and one for form 1; a one-form character has a
// single kAny row. Form 1 entrances are written whole because own("Entrance") would add form 1's
// tag: objIAFighter1 would get Fighter1Form1Entrance instead of Fighter1Form0Entrance.
constexpr Differences kDifferences[] = {
    // object            form  code 0                           6   7   8   9   10  7f  8f  20/21       32
    {"objIAFighter1", 0, own("Entrance"), 10, 10, 12, 12, 10, k_, F, "AirBlock", own("Transform"), 12},
    {"objIAFighter1", 1, named("Fighter1Form0Entrance"), 10, 10, 10, 12, 10, k_, k_, "AirBlock", kNone, 10},
    {"objIAFighter2", 0, own("Entrance"), 14, 12, 10, 12, 10, k_, F, "AirBlock", own("Transform"), 10},
    {"objIAFighter2", 1, named("Fighter2Form0Entrance"), 10, 10, 6, 10, 8, k_, k_, "AirBlock", kNone, 10},
    {"objIATorvikIxa", 0, own("Entrance"), 14, 10, 10, 10, 10, k_, F, "AirBlock", own("Transform"), 10},
    {"objIATorvikIxa", 1, named("TorvikIxaEntrance"), 10, 10, 10, 10, 10, k_, k_, "AirBlock", kNone, 10},
    {"objIALucrane", 0, own("Entrance"), 14, 12, 12, 12, 12, k_, F, "AirBlock", own("Transform"), 12},
    {"objIALucrane", 1, named("LucraneEntrance"), 10, 12, 12, 12, 12, k_, k_, "AirBlock", kNone, 10},
    {"objIAPyndor", 0, own("Entrance"), 14, 12, 12, 12, 12, k_, F, "AirBlock", own("Transform"), 10},
    {"objIAPyndor", 1, named("PyndorEntrance"), 10, 12, 12, 12, 12, k_, k_, "AirBlock", kNone, 10},
    {"objIARamselTez", 0, own("Entrance"), 14, 10, 10, 10, 10, k_, F, "Block", own("Transform"), 10},
    {"objIARamselTez", 1, named("RamselTezEntrance"), 10, 10, 10, 10, 10, k_, k_, "Block", kNone, 10},
    {"objIANerith", 0, own("Entrance"), 14, 10, 10, 10, 10, k_, F, "Block", named("NerithUlmEntrance"), 10},
    {"objIANerith", 1, named("NerithEntrance"), 10, 10, 10, 10, 10, k_, k_, "Block", kNone, 10},
    {"objIADashel", kAny, own("Entrance"), 14, 10, 10, 10, 10, F, F, "AirBlock", kNone, 10},
    {"objIAQuenlarIxa", kAny, own("Entrance"), 14, 12, 12, 12, 12, k_, F, "AirBlock", kNone, 10},
    {"objIASelwyk", kAny, own("Entrance"), 14, 10, 10, 10, 10, F, F, "AirBlock", kNone, 10},
    {"objIAOrbec", kAny, own("Entrance"), 14, 12, 12, 12, 12, F, F, "Block", kNone, 10},
    {"objIARamselOrn4", kAny, own("Entrance"), 10, 10, 10, 12, 10, k_, F, "AirBlock", kNone, 12},
    {"objIAKarthul", kAny, own("Entrance"), 10, 10, 10, 12, 10, k_, F, "Block", kNone, 12},
    {"objIAImvara", kAny, own("Entrance"), 10, 10, 10, 12, 10, k_, F, "Block", kNone, 12},
    {"objIAGullan", kAny, own("Entrance"), 10, 10, 10, 12, 10, k_, F, "Block", kNone, 12},
    {"objIAWendrel", kAny, own("Entrance"), 10, 10, 10, 12, 10, k_, F, "Block", kNone, 12},
};

// Returns the first matching row, or null if there is none. A kAny row matches whatever form is
// asked for, but asking for kAny does not match a row for form 0 or 1, so a roster entry with
// formMax 0 needs a kAny row.
const Differences* differencesFor(std::string_view object, int form) {
  for (const Differences& d : kDifferences)
    if (d.object == object && (d.form == kAny || d.form == form)) return &d;
  return nullptr;
}

std::optional<double> perFrame(Speed s) {
  switch (s.kind) {
    case Speed::Kind::PerSecond: return perSecond(s.value);
    case Speed::Kind::PerFrame: return s.value;
    case Speed::Kind::State: break;
  }
  return std::nullopt;
}

std::string spriteOf(const SpriteCell& c, std::string_view tag) {
  switch (c.kind) {
    case SpriteCell::Kind::Own: return std::string(tag) + std::string(c.name);
    case SpriteCell::Kind::Named: return std::string(c.name);
    case SpriteCell::Kind::None: break;
  }
  return {};
}

}  // namespace

// Copies the reference row for each code with the form's tag in front, then overwrites the cells
// that differ; done before the loop, those changes would be lost. For objIAPyndor in form 1 the
// tag is PyndorIxa, so code 1 becomes PyndorIxaIdle, while code 0 ends as PyndorEntrance from its
// differences row.
std::optional<PoseSpecTable> poseSpecs(const OpponentRow& row, int form) {
  const bool oneForm = row.formMax == 0;
  if (!oneForm && form != 0 && form != 1) return std::nullopt;
  // A one-form character's second tag is empty, so its form 1 must read tag 0. For the others, the
  // check above keeps the index within the two tags.
  const int f = oneForm ? 0 : form;
  const std::string_view tag = row.formTags[static_cast<std::size_t>(f)];
  const Differences* d = differencesFor(row.name, oneForm ? kAny : f);
  // With an empty tag the names would come out as bare poses such as Idle, so the form counts as
  // having no table.
  if (!d || tag.empty()) return std::nullopt;

  PoseSpecTable t;
  for (int code = 0; code < kActionCount; ++code) {
    const RefRow& r = kReference[code];
    PoseSpec& p = t[static_cast<std::size_t>(code)];
    p.sprite = std::string(tag) + std::string(r.pose);
    p.speed = perFrame(r.speed);
    p.mirror = r.mirror;
  }
  auto at = [&](Action a) -> PoseSpec& { return t[static_cast<std::size_t>(actionCode(a))]; };
  // Walking toward player one shows the other walking pose, mirrored.
  at(Action::WalkLeft).walkOther = std::string(tag) + "Right";
  at(Action::WalkRight).walkOther = std::string(tag) + "Left";
  // The loop has put the form tag in front of this name too, so the shared sprite's plain name
  // replaces it.
  at(Action::Teleport).sprite = "sTeleport";

  at(Action::Entrance).sprite = spriteOf(d->entrance, tag);
  // Changes the speed and mirror rule but keeps the sprite from the reference row. The mirror is
  // written in both cases because the reference has Face for Special2, which the form 1 rows must
  // turn back to Keep.
  auto special = [&](Action a, double rate, bool faces) {
    at(a).speed = perSecond(rate);
    at(a).mirror = faces ? Mirror::Face : Mirror::Keep;
  };
  special(Action::Shoot, d->shoot, false);
  special(Action::Special1, d->special1, d->special1Faces);
  special(Action::Special2, d->special2, d->special2Faces);
  special(Action::Special1Hold, d->special1Hold, false);
  special(Action::Special2Hold, d->special2Hold, false);
  at(Action::AirBlock).sprite = std::string(tag) + std::string(d->block20);
  at(Action::AirBlockUnused).sprite = std::string(tag) + std::string(d->block20);
  at(Action::Transform).sprite = spriteOf(d->transform, tag);
  at(Action::Transform).speed = perSecond(d->transformSpeed);
  return t;
}

std::vector<std::string> poseSpriteNames(const OpponentRow& row) {
  return poseSpriteNames(row.formMax, [&row](int form) { return poseSpecs(row, form); });
}

// Keeps names in the order they are first met. Repeats are normal and are dropped by the search:
// codes 20 and 21 share a sprite, and each walking row's other sprite is the opposite row's own. A
// form without a table adds nothing.
std::vector<std::string> poseSpriteNames(int formMax, const std::function<std::optional<PoseSpecTable>(int)>& specs) {
  std::vector<std::string> names;
  for (int form = 0; form <= formMax; ++form) {
    std::optional<PoseSpecTable> t = specs(form);
    if (!t) continue;
    for (const PoseSpec& p : *t)
      for (const std::string& n : {p.sprite, p.walkOther})
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  return names;
}

PoseTable resolvePoses(const eng::Engine& engine, const PoseSpecTable& specs) {
  PoseTable t;
  // An empty name means no sprite, as with a form that has no transform pose, so it must not reach
  // require.
  auto id = [&](const std::string& n) { return n.empty() ? eng::SpriteId::none() : engine.sprites().require(n); };
  for (std::size_t k = 0; k < specs.size(); ++k) {
    t[k].sprite = id(specs[k].sprite);
    t[k].walkOther = id(specs[k].walkOther);
    t[k].speed = specs[k].speed;
    t[k].mirror = specs[k].mirror;
  }
  return t;
}

// Face and Walk disagree when both fighters have the same x: Face gives -1, Walk gives 1 with the
// row's own sprite. With self at 100 and player one at 160 both give -1, and Walk also swaps to
// walkOther, so the Right row shows the Left pose mirrored. Keep leaves the scale from earlier
// frames.
void showPose(Fighter& self, const PoseRow& row, double otherX) {
  eng::SpriteId sprite = row.sprite;
  switch (row.mirror) {
    case Mirror::Face: self.xscale = otherX < self.x ? 1 : -1; break;
    case Mirror::Walk:
      if (otherX > self.x) {
        self.xscale = -1;
        sprite = row.walkOther;
      } else {
        self.xscale = 1;
      }
      break;
    case Mirror::Keep: break;
  }
  self.setSprite(sprite);
  if (row.speed) self.imageSpeed = *row.speed;
}

}  // namespace duel
