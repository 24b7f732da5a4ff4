/*
 * Works out which sprite, image speed and mirroring each character shows for each action code and
 * form. A common row per code gives the default, a character row replaces parts of it, and a speed
 * left to the group is looked up last. buildEntry does this merging once for the whole roster and
 * the result is cached as names. poseSprites lists those names for the art check, resolvePoses
 * turns them into sprite ids for one fighter, and applyPose puts a resolved pose on the instance.
 */
#include "player_one/poses.h"

#include <algorithm>
#include <string_view>

#include "art/fighters.h"
#include "fighter/generic_states.h"

namespace duel::player_one {

namespace {

// A speed, or a note on where to find it. PerSecond and PerFrame carry a number; ByGroup and
// PerCharacter are placeholders that groupSpeed or the character row has to replace; None means
// the pose sets no speed.
struct Speed {
  enum class Kind { None, PerSecond, PerFrame, ByGroup, PerCharacter };
  Kind kind = Kind::None;
  double value = 0;
};
constexpr Speed noSpeed{Speed::Kind::None, 0};
constexpr Speed byGroup{Speed::Kind::ByGroup, 0};
constexpr Speed perCharacter{Speed::Kind::PerCharacter, 0};
constexpr Speed perSec(double n) { return {Speed::Kind::PerSecond, n}; }
constexpr Speed perFrame(double k) { return {Speed::Kind::PerFrame, k}; }

// Anything that is still not a number at this point gives no value, and applyPose then leaves the
// instance's imageSpeed as the previous pose set it.
std::optional<double> imagesPerFrame(Speed s) {
  switch (s.kind) {
    case Speed::Kind::PerSecond: return perSecond(s.value);
    case Speed::Kind::PerFrame: return s.value;
    default: return std::nullopt;
  }
}

// Mirroring as the common rule gives it; code 8 turns toward the opponent
// only in form 0 (or the only form).
enum class Face { Opponent, Charge, Keep, OpponentInForm0 };

// Tells buildEntry how to form the sprite name, since not every pose is the current form's tag
// plus a pose name.
enum class Shown {
  TagPose,       // the form's tag + pose
  Walk,          // pose, or the other pose while the opponent's x is greater
  Form0TagPose,  // the form-0 tag + pose in either form
  Shared,        // the pose is a sprite name of its own
  PerCharacter,  // from the character's row
};

struct CommonRow {
  // buildEntry finds a row by its position in kCommon, so this has to equal the index and the rows
  // must stay in code order.
  int code;
  Shown shown;
  std::string_view pose;
  std::string_view poseOpponentRight;
  Speed speed;
  Face face;
  // False means a two-form character has no entry for this code in form 1, so applyPose does
  // nothing there. Codes 24 and 32 are marked so.
  bool inForm1;
};

// clang-format off
constexpr std::array<CommonRow, kActionCount> kCommon = {{
    // code  shown                  pose              opponent right   speed           mirroring              form 1
    { 0, Shown::Form0TagPose, "Entrance",      "",      noSpeed,        Face::Opponent,        true},
    { 1, Shown::TagPose,      "Idle",          "",      perSec(10),     Face::Opponent,        true},
    { 2, Shown::Walk,         "Left",          "Right", perSec(10),     Face::Opponent,        true},
    { 3, Shown::Walk,         "Right",         "Left",  perSec(10),     Face::Opponent,        true},
    { 4, Shown::TagPose,      "Up",            "",      byGroup,        Face::Opponent,        true},
    { 5, Shown::TagPose,      "Down",          "",      byGroup,        Face::Opponent,        true},
    { 6, Shown::TagPose,      "Shoot",         "",      perSec(14),     Face::Opponent,        true},
    { 7, Shown::TagPose,      "Special1",      "",      perSec(10),     Face::Keep,            true},
    { 8, Shown::TagPose,      "Special2",      "",      perSec(10),     Face::OpponentInForm0, true},
    { 9, Shown::TagPose,      "Special1Hold",  "",      perSec(10),     Face::Keep,            true},
    {10, Shown::TagPose,      "Special2Hold",  "",      perSec(10),     Face::Keep,            true},
    {11, Shown::TagPose,      "Combo1Attack1", "",      perSec(10),     Face::Keep,            true},
    {12, Shown::TagPose,      "Combo1Attack2", "",      perSec(10),     Face::Keep,            true},
    {13, Shown::TagPose,      "Combo1Attack3", "",      perSec(10),     Face::Keep,            true},
    {14, Shown::TagPose,      "Combo1Attack4", "",      perSec(10),     Face::Keep,            true},
    {15, Shown::TagPose,      "Combo1Attack5", "",      perSec(10),     Face::Keep,            true},
    {16, Shown::TagPose,      "Combo2Attack4", "",      perSec(10),     Face::Keep,            true},
    {17, Shown::TagPose,      "Combo2Attack1", "",      perSec(10),     Face::Keep,            true},
    {18, Shown::TagPose,      "Combo2Attack2", "",      perSec(10),     Face::Keep,            true},
    {19, Shown::TagPose,      "Combo2Attack3", "",      perSec(10),     Face::Keep,            true},
    {20, Shown::TagPose,      "AirBlock",      "",      perSec(10),     Face::Keep,            true},
    {21, Shown::TagPose,      "AirBlock",      "",      perSec(10),     Face::Keep,            true},
    {22, Shown::TagPose,      "Block",         "",      perSec(10),     Face::Keep,            true},
    {23, Shown::TagPose,      "Block",         "",      perSec(10),     Face::Keep,            true},
    {24, Shown::TagPose,      "Charge",        "",      byGroup,        Face::Keep,            false},
    {25, Shown::TagPose,      "Charge",        "",      byGroup,        Face::Charge,          true},
    {26, Shown::TagPose,      "Damage1",       "",      perFrame(0.08), Face::Keep,            true},
    {27, Shown::TagPose,      "Damage4",       "",      perFrame(0.08), Face::Keep,            true},
    {28, Shown::TagPose,      "Damage3",       "",      perFrame(0.08), Face::Keep,            true},
    {29, Shown::TagPose,      "Damage2",       "",      perFrame(0.08), Face::Keep,            true},
    {30, Shown::TagPose,      "Dead",          "",      noSpeed,        Face::Keep,            true},
    {31, Shown::Shared,       "sTeleport",     "",      byGroup,        Face::Keep,            true},
    {32, Shown::PerCharacter, "",              "",      perCharacter,   Face::Keep,            false},
    {33, Shown::TagPose,      "Win",           "",      noSpeed,        Face::Keep,            true},
}};

// Speeds for the codes whose common or character row says byGroup. Code 4, for instance, runs at
// 1/6 image per frame in group A and 5 images per second in group B.
struct GroupSpeedRow {
  int code;
  Speed groupA;
  Speed groupB;
};

// Code 25 in group A differs by character (below); code 32 here is for the
// one-form characters, which have no transformation sprite.
constexpr std::array<GroupSpeedRow, 6> kGroupSpeeds = {{
    { 4, perFrame(1.0 / 6), perSec(5)},
    { 5, perFrame(1.0 / 6), perSec(5)},
    {24, perSec(10),        perSec(14)},
    {25, perCharacter,      perSec(14)},
    {31, perFrame(0.16),    perFrame(0.08)},
    {32, perSec(12),        perSec(10)},
}};

struct ChargeSpeedRow {
  FighterNumber number;
  Speed speed;
};
// Read only when a group A character reaches code 25. A group A character absent from this list
// would get no charge speed at all and keep the one it had.
constexpr std::array<ChargeSpeedRow, 6> kGroupAChargeSpeeds = {{
    {fighter_numbers::objPlayer1Fighter1, perFrame(0.4)},
    {fighter_numbers::objRamselOrn41,     perFrame(0.4)},
    {fighter_numbers::objKarthul1,        perFrame(7.0 / 15)},
    {fighter_numbers::objImvara1,         perFrame(7.0 / 15)},
    {fighter_numbers::objGullan1,         perFrame(7.0 / 15)},
    {fighter_numbers::objWendrel1,        perFrame(7.0 / 15)},
}};
// clang-format on

enum class Forms { Both, Form0, Form1 };

// One further difference of a character: what it sets replaces the rule.
struct Tweak {
  // Limits the change to one form. In a one-form character both halves of the table are built as
  // form 0, so a Form1 tweak would never take effect there.
  Forms forms;
  int code;
  std::string_view pose;  // empty: the pose stays
  std::optional<Speed> speed;
  std::optional<Face> face;
};

// What a character sets for itself. The first fields cover codes on which many characters differ;
// further holds the rest as a list, applied after them.
struct CharacterRow {
  FighterNumber number;
  std::array<Speed, 2> shoot;               // code 6, form 0 / form 1
  std::array<std::string_view, 2> airBlock;  // the pose of codes 20 and 21, form 0 / form 1
  // When this is empty, code 32 still has an entry, but its sprite resolves to SpriteId::none().
  std::string_view transformSprite;          // code 32 in form 0; empty: no sprite
  Speed transformSpeed;
  std::vector<Tweak> further;
};

using namespace fighter_numbers;

// A function-local static because the rows hold vectors and so can't be constexpr tables like the
// others. It is built on the first call, and the references handed out stay valid.
const std::vector<CharacterRow>& characterRows() {
  static const std::vector<CharacterRow> rows = {
      {objPlayer1Fighter1, {perSec(12), perFrame(0.4)}, {"AirBlock", "AirBlock"}, "Fighter1Form0Transform", perSec(12),
       {{Forms::Form1, 0, "", perSec(10), {}},
        {Forms::Form1, 9, "", perSec(12), {}},
        {Forms::Form1, 10, "", perSec(12), {}},
        {Forms::Form1, 28, "", perFrame(0.16), {}},
        {Forms::Form1, 29, "", perFrame(0.16), {}}}},
      {objPlayer1Fighter2, {perSec(10), perSec(14)}, {"AirBlock", "AirBlock"}, "Fighter2Form0Transform", perSec(14),
       {{Forms::Form0, 27, "Damage2", {}, {}},
        {Forms::Form0, 28, "Damage4", {}, {}},
        {Forms::Form0, 29, "Damage5", {}, {}},
        {Forms::Form1, 0, "", perSec(10), {}},
        {Forms::Form1, 8, "", perSec(6), {}},
        {Forms::Form1, 10, "", perSec(8), {}}}},
      {objQuenlarIxa1, {perSec(14), perSec(14)}, {"AirBlock", "AirBlock"}, "", byGroup, {}},
      {objDashel1, {perSec(14), perSec(14)}, {"AirBlock", "AirBlock"}, "", byGroup,
       {{Forms::Both, 7, "", {}, Face::Opponent}}},
      {objTorvikIxa1, {perSec(14), perSec(14)}, {"AirBlock", "AirBlock"}, "TorvikIxaTransform", perSec(10), {}},
      {objSelwyk1, {perSec(14), perSec(14)}, {"AirBlock", "AirBlock"}, "", byGroup,
       {{Forms::Both, 7, "", {}, Face::Opponent}}},
      {objOrbec1, {perSec(14), perSec(14)}, {"Block", "Block"}, "", byGroup,
       {{Forms::Both, 7, "", {}, Face::Opponent}}},
      {objLucrane1, {perSec(14), perSec(14)}, {"AirBlock", "AirBlock"}, "LucraneTransform", perSec(10),
       {{Forms::Form0, 8, "", perSec(8), Face::Keep}}},
      {objRamselOrn41, {perSec(12), perSec(12)}, {"AirBlock", "AirBlock"}, "", byGroup, {}},
      {objKarthul1, {perSec(14), perSec(14)}, {"Block", "Block"}, "", byGroup, {}},
      {objImvara1, {perSec(14), perSec(14)}, {"Block", "Block"}, "", byGroup, {}},
      {objRamselTez1, {perSec(14), perSec(14)}, {"Block", "Block"}, "RamselTezTransform", perSec(10), {}},
      {objNerith1, {perSec(14), perSec(14)}, {"Block", "Block"}, "NerithUlmEntrance", perSec(10), {}},
      {objGullan1, {perSec(14), perSec(14)}, {"Block", "Block"}, "", byGroup, {}},
      {objWendrel1, {perSec(14), perSec(14)}, {"Block", "Block"}, "", byGroup, {}},
      {objPyndor1, {perSec(14), perSec(14)}, {"Block", "AirBlock"}, "PyndorTransform", perSec(10),
       {{Forms::Form0, 8, "", perSec(8), Face::Keep}}},
  };
  return rows;
}

const CharacterRow& characterRow(const RosterRow& row) {
  for (const CharacterRow& c : characterRows())
    if (c.number == row.number) return c;
  // A roster row without a character row gets the first one, Fighter1's, so a newly added
  // character would show Fighter1's speeds and tweaks under its own tags until it has a row here.
  return characterRows().front();
}

// Gives the group's speed for a code, with one more step for code 25 in group A, where the table
// holds perCharacter. Karthul then gets 7/15 image per frame from kGroupAChargeSpeeds. A code
// without a row gives noSpeed.
Speed groupSpeed(const RosterRow& row, int code) {
  for (const GroupSpeedRow& g : kGroupSpeeds) {
    if (g.code != code) continue;
    Speed s = row.group == SpeedGroup::A ? g.groupA : g.groupB;
    if (s.kind == Speed::Kind::PerCharacter)
      for (const ChargeSpeedRow& c : kGroupAChargeSpeeds)
        if (c.number == row.number) return c.speed;
    return s;
  }
  return noSpeed;
}

Mirror mirrorOf(Face f, int form) {
  switch (f) {
    case Face::Opponent: return Mirror::OpponentFacing;
    case Face::Charge: return Mirror::ChargeFacing;
    case Face::Keep: return Mirror::Unchanged;
    // buildEntry passes form 0 for a character with one form, so such a character turns toward the
    // opponent on code 8 whatever form is asked for.
    case Face::OpponentInForm0: return form == 0 ? Mirror::OpponentFacing : Mirror::Unchanged;
  }
  return Mirror::Unchanged;
}

std::string spriteName(std::string_view tag, std::string_view pose) {
  return art::fighterPoseSprite(std::string(tag), std::string(pose));
}

// Merges the layers in a fixed order: common row, the character's dedicated fields, its tweaks,
// then the group speed. Later layers win, so a tweak for code 6 would override the shoot speed. No
// entry is returned for a code out of range or one that form 1 lacks.
std::optional<PoseEntry> buildEntry(const RosterRow& row, int form, int code) {
  if (code < 0 || code >= kActionCount) return std::nullopt;
  const CommonRow& common = kCommon[static_cast<std::size_t>(code)];
  if (form == 1 && !common.inForm1) return std::nullopt;
  const CharacterRow& own = characterRow(row);
  const std::string_view tag = row.formTag(form);

  std::string_view pose = common.pose;
  Speed speed = common.speed;
  Face face = common.face;
  // Replaces the common speed for every character, so the value in kCommon's row 6 never reaches
  // an entry.
  if (code == 6) speed = own.shoot[static_cast<std::size_t>(form)];
  if (code == 20 || code == 21) pose = own.airBlock[static_cast<std::size_t>(form)];
  if (code == 32) speed = own.transformSpeed;
  // Tweaks set only the parts they name. For Fighter2 in form 0, codes 27, 28 and 29 change from
  // Damage4, Damage3 and Damage2 to Damage2, Damage4 and Damage5 with speed and mirroring kept; in
  // form 1 they stay as the common rows have them.
  for (const Tweak& t : own.further) {
    if (t.code != code) continue;
    if ((t.forms == Forms::Form0 && form != 0) || (t.forms == Forms::Form1 && form != 1)) continue;
    if (!t.pose.empty()) pose = t.pose;
    if (t.speed) speed = *t.speed;
    if (t.face) face = *t.face;
  }
  // Has to follow the overrides, since a character's own value can itself be byGroup. One-form
  // characters have that for code 32: it becomes 12 images per second in group A and 10 in group
  // B.
  if (speed.kind == Speed::Kind::ByGroup) speed = groupSpeed(row, code);

  PoseEntry e;
  switch (common.shown) {
    case Shown::TagPose: e.sprite = spriteName(tag, pose); break;
    case Shown::Walk:
      e.sprite = spriteName(tag, pose);
      // Codes 2 and 3 hold the same pair of poses the other way round, so the sprite depends on
      // the opponent's side as well as on the direction walked.
      e.spriteOpponentRight = spriteName(tag, common.poseOpponentRight);
      break;
    case Shown::Form0TagPose: e.sprite = spriteName(row.formTag0, pose); break;
    case Shown::Shared: e.sprite = std::string(pose); break;
    case Shown::PerCharacter: e.sprite = std::string(own.transformSprite); break;
  }
  // With both sides filled, applyPose can choose by side for every pose without knowing which ones
  // walk. An empty transform sprite stays empty on both sides.
  if (e.spriteOpponentRight.empty()) e.spriteOpponentRight = e.sprite;
  e.speed = imagesPerFrame(speed);
  e.mirror = mirrorOf(face, form);
  return e;
}

// Built once: 16 characters, two forms, every code.
using EntryTable = std::array<std::array<std::array<std::optional<PoseEntry>, kActionCount>, 2>, kRosterSize>;
// Indexed by fighter number, form and code, so every roster number has to be below kRosterSize.
const EntryTable& entries() {
  static const EntryTable table = [] {
    EntryTable t;
    // For a one-form character the form 1 half is a second copy of form 0. Codes 24 and 32, which
    // buildEntry drops in form 1, are therefore present in both halves for these characters.
    for (const RosterRow& row : kRoster)
      for (int form = 0; form < 2; ++form)
        for (int code = 0; code < kActionCount; ++code)
          t[static_cast<std::size_t>(row.number.value())][static_cast<std::size_t>(form)]
           [static_cast<std::size_t>(code)] = buildEntry(row, form > 0 && row.twoForms() ? 1 : 0, code);
    return t;
  }();
  return table;
}

}  // namespace

std::optional<PoseEntry> poseEntry(const RosterRow& row, int form, int code) {
  // The side check matters because the fighter number indexes a table that has only player one's
  // characters.
  if (code < 0 || code >= kActionCount || !row.number.playerOneSide()) return std::nullopt;
  // Every form above 0 counts as form 1, so a larger number can't run past the two halves.
  return entries()[static_cast<std::size_t>(row.number.value())][form > 0 ? 1 : 0][static_cast<std::size_t>(code)];
}

// Repeats are common, for example Left and Right, which codes 2 and 3 both use, so each name is
// listed once, in order of first use. Only forms up to formMax are walked, and empty names are
// left out since there is no sprite to require.
std::vector<std::string> poseSprites(const RosterRow& row) {
  std::vector<std::string> out;
  auto add = [&out](const std::string& name) {
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  for (int form = 0; form <= row.formMax; ++form)
    for (int code = 0; code < kActionCount; ++code)
      if (std::optional<PoseEntry> e = poseEntry(row, form, code)) {
        add(e->sprite);
        add(e->spriteOpponentRight);
      }
  return out;
}

// Looks the names up once per fighter so that choosing a pose during play needs only an index.
// Entries that don't exist keep present as false. An empty name becomes none() without going
// through require.
PoseTables resolvePoses(const eng::Sprites& sprites, const RosterRow& row) {
  PoseTables tables;
  for (int form = 0; form < 2; ++form)
    for (int code = 0; code < kActionCount; ++code) {
      ResolvedPose& r = tables.byForm[static_cast<std::size_t>(form)][static_cast<std::size_t>(code)];
      std::optional<PoseEntry> e = poseEntry(row, form, code);
      if (!e) continue;
      r.present = true;
      r.sprite = e->sprite.empty() ? eng::SpriteId::none() : sprites.require(e->sprite);
      r.spriteOpponentRight = e->spriteOpponentRight.empty() ? eng::SpriteId::none() : sprites.require(e->spriteOpponentRight);
      // Keeps "no speed" apart from a speed of 0: the value falls back to 0, but applyPose uses it
      // only when this flag is set.
      r.hasSpeed = e->speed.has_value();
      r.speed = e->speed.value_or(0);
      r.mirror = e->mirror;
    }
  return tables;
}

void applyPose(eng::Instance& self, const ResolvedPose& pose, double opponentX) {
  if (!pose.present) return;
  // At equal x the comparison is false, so the opponent counts as being on the left and the plain
  // sprite is used.
  self.setSprite(opponentX > self.x ? pose.spriteOpponentRight : pose.sprite);
  if (pose.hasSpeed) self.imageSpeed = pose.speed;
  switch (pose.mirror) {
    case Mirror::OpponentFacing: self.xscale = opponentX > self.x ? -1 : 1; break;
    // Agrees with OpponentFacing except when both stand at the same x: there this gives -1 and the
    // other gives 1. The two comparisons therefore can't be folded into one.
    case Mirror::ChargeFacing: self.xscale = opponentX < self.x ? 1 : -1; break;
    case Mirror::Unchanged: break;
  }
}

}  // namespace duel::player_one
