/*
 * Builds the looks of the sixteen fighters and derives their second forms, names and tags from one
 * constant table. A base look is written out in full, while a second form is stored only as a set
 * of changes and worked out anew whenever it is asked for. The character number is the index into
 * the look table and also the number held in the tag rows, so both tables must agree. Tables are
 * built on first use and stay constant afterwards. Blending works on two finished looks and needs
 * no table.
 */
#include "art/fighter_looks.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace art {

namespace {

// What the second form changes.
struct Change {
  // Reaches the top, trim, pants, belt and boots only; skin, gloves, gear and eyes keep their base
  // colours.
  double hue = 0;            // degrees, on the outfit
  double saturation = 1.0;
  // Empty keeps the base hair colour, unlike the aura below, which has no "unchanged" state.
  std::optional<Argb> hair;  // new hair colour
  // Copied over the base aura unconditionally, so an entry that leaves it out ends up with 0
  // instead of the base colour.
  Argb aura = 0;             // new aura colour
  double glow = 0.6;
  bool glowingEyes = true;
  bool markings = false;
  std::optional<HairStyle> hairStyle;
  // Added in full to the chest radius and at 0.3 of its value to arms and legs; waist, head and
  // mask width do not grow.
  double grow = 0;           // px more muscle on torso and limbs
};

// An empty second means the fighter has one form. The name must not be null, because characterName
// builds a std::string from it.
struct Character {
  const char* name;
  Look look;
  std::optional<Change> second;
};

// Sets the build only. Everything else stays at the Look defaults, such as cropped hair, no
// headgear, no glow and an upright stance of normal width, so the blocks below need to state only
// what differs.
Look make(double shoulderR, double waistR, double armR, double legR, double headR, int maskHalf) {
  Look l;
  l.shoulderR = shoulderR;
  l.waistR = waistR;
  l.armR = armR;
  l.legR = legR;
  l.headR = headR;
  l.maskHalfWidth = maskHalf;
  return l;
}

// The slot number is the character number that callers pass in and that formTagTable repeats, so
// reordering the blocks means renumbering the tags as well.
std::array<Character, 16> buildTable() {
  // Slots start with a null name, so each of the sixteen has to be assigned before the table is
  // used.
  std::array<Character, 16> t{};
  {  // 0: lean duelist in a teal long tunic, white low ponytail.
    Look l = make(6.2, 4.6, 2.5, 3.0, 6.8, 13);
    l.skin = rgb(214, 168, 126); l.hair = rgb(236, 236, 244); l.hairStyle = HairStyle::Ponytail;
    l.top = rgb(28, 140, 140); l.trim = rgb(240, 200, 90); l.pants = rgb(36, 44, 66); l.belt = rgb(240, 200, 90);
    l.boots = rgb(70, 46, 34); l.gloves = rgb(70, 46, 34); l.sleeves = Sleeves::Long; l.aura = rgb(90, 230, 230);
    // Change is filled by position: hue, saturation, hair colour, aura, glow, glowing eyes,
    // markings, hair style, grow. A field inserted in the middle of the struct would shift the
    // meaning of the values in these entries.
    t[0] = {"RamselIxa", l, Change{70, 1.1, rgb(150, 250, 255), rgb(120, 240, 255), 0.6, true, false, HairStyle::Spikes, 0.4}};
  }
  {  // 1: heavy bald bruiser with a beard, dark red armour vest.
    Look l = make(8.2, 6.6, 3.3, 3.8, 7.2, 16);
    l.skin = rgb(120, 78, 52); l.hair = rgb(30, 22, 20); l.hairStyle = HairStyle::Bald; l.beard = true;
    l.top = rgb(150, 30, 36); l.trim = rgb(200, 170, 120); l.pants = rgb(60, 52, 48); l.belt = rgb(200, 170, 120);
    l.boots = rgb(40, 34, 30); l.gloves = rgb(60, 52, 48); l.sleeves = Sleeves::None; l.shoulderPads = true;
    l.gear = rgb(110, 110, 120); l.aura = rgb(255, 120, 40); l.chestBare = true;
    l.spread = 1.2; l.posture = 3;
    l.flourish = 1;
    // The nullopt in the hair style place keeps the base style. With grow 0.8 the chest goes from
    // 8.2 to 9.0 and the arms from 3.3 to 3.54.
    t[1] = {"Marvok", l, Change{-150, 0.5, rgb(60, 20, 16), rgb(255, 70, 30), 0.7, true, true, std::nullopt, 0.8}};
  }
  {  // 2: tall, feathered crest helmet, green and gold.
    Look l = make(6.0, 4.4, 2.4, 3.0, 6.6, 12);
    l.skin = rgb(236, 206, 170); l.hair = rgb(90, 50, 30); l.hairStyle = HairStyle::Crop;
    l.headgear = Headgear::Crest; l.gear = rgb(210, 170, 60); l.top = rgb(40, 130, 60); l.trim = rgb(240, 120, 60);
    l.pants = rgb(220, 200, 150); l.belt = rgb(210, 170, 60); l.boots = rgb(120, 80, 40); l.gloves = rgb(210, 170, 60);
    l.sleeves = Sleeves::Short; l.aura = rgb(150, 255, 120);
    l.flourish = 2;
    t[2] = {"QuenlarIxa", l, std::nullopt};
  }
  {  // 3: agile, magenta mohawk, yellow suit, long red scarf.
    Look l = make(5.8, 4.2, 2.4, 2.9, 6.6, 12);
    l.skin = rgb(240, 214, 186); l.hair = rgb(230, 40, 160); l.hairStyle = HairStyle::Mohawk; l.scarf = true;
    l.top = rgb(240, 200, 40); l.trim = rgb(210, 30, 40); l.pants = rgb(30, 30, 36); l.belt = rgb(30, 30, 36);
    l.boots = rgb(210, 30, 40); l.gloves = rgb(30, 30, 36); l.sleeves = Sleeves::None; l.aura = rgb(255, 90, 200);
    l.spread = 1.1; l.posture = 9;
    l.flourish = 2;
    t[3] = {"Dashel", l, std::nullopt};
  }
  {  // 4: broad, silver horned helmet, navy outfit, orange sash.
    Look l = make(7.6, 6.0, 3.1, 3.6, 7.0, 15);
    l.skin = rgb(226, 180, 140); l.hair = rgb(120, 80, 40); l.hairStyle = HairStyle::Long; l.headgear = Headgear::Horns;
    l.gear = rgb(170, 176, 190); l.top = rgb(36, 50, 110); l.trim = rgb(240, 140, 40); l.pants = rgb(36, 50, 110);
    l.belt = rgb(240, 140, 40); l.boots = rgb(90, 70, 60); l.gloves = rgb(170, 176, 190); l.sleeves = Sleeves::Short;
    l.aura = rgb(120, 170, 255);
    t[4] = {"TorvikIxa", l, Change{150, 1.2, rgb(250, 250, 255), rgb(200, 230, 255), 0.7, true, true, std::nullopt, 0.6}};
  }
  {  // 5: grey hooded figure, purple sash.
    Look l = make(6.0, 4.6, 2.4, 3.0, 6.6, 13);
    l.skin = rgb(200, 170, 150); l.hair = rgb(20, 20, 24); l.headgear = Headgear::Hood; l.gear = rgb(132, 136, 150);
    l.top = rgb(104, 108, 124); l.trim = rgb(150, 70, 200); l.pants = rgb(78, 80, 94); l.belt = rgb(130, 60, 170);
    l.boots = rgb(40, 40, 44); l.gloves = rgb(40, 40, 44); l.sleeves = Sleeves::Long; l.aura = rgb(190, 120, 255);
    l.posture = 6;
    l.flourish = 1;
    t[5] = {"Selwyk", l, std::nullopt};
  }
  {  // 6: stout, shaved head with a topknot, olive vest, bronze bracers.
    Look l = make(8.6, 8.0, 3.4, 4.0, 7.2, 17);
    l.skin = rgb(176, 120, 80); l.hair = rgb(24, 20, 20); l.hairStyle = HairStyle::Topknot;
    l.top = rgb(110, 120, 50); l.trim = rgb(190, 130, 60); l.pants = rgb(150, 100, 60); l.belt = rgb(60, 40, 30);
    l.boots = rgb(80, 60, 40); l.gloves = rgb(190, 130, 60); l.sleeves = Sleeves::None; l.chestBare = true;
    l.aura = rgb(255, 220, 90);
    l.spread = 1.4; l.posture = 4;
    l.flourish = 2;
    t[6] = {"Orbec", l, std::nullopt};
  }
  {  // 7: long red hair, white and blue outfit.
    Look l = make(5.6, 4.0, 2.3, 2.9, 6.6, 12);
    l.skin = rgb(246, 218, 196); l.hair = rgb(200, 50, 40); l.hairStyle = HairStyle::Long;
    l.top = rgb(236, 236, 244); l.trim = rgb(50, 90, 200); l.pants = rgb(50, 90, 200); l.belt = rgb(240, 240, 250);
    l.boots = rgb(236, 236, 244); l.gloves = rgb(50, 90, 200); l.sleeves = Sleeves::Short; l.aura = rgb(120, 170, 255);
    // Posture below 0 leans the torso back and spread below 1 narrows the stance.
    l.spread = 0.85; l.posture = -2;
    // A grow of 0 leaves the build as it is, so this second form differs only in colours, glow and
    // eyes.
    t[7] = {"Lucrane", l, Change{110, 1.0, rgb(250, 230, 250), rgb(255, 140, 220), 0.6, true, false, std::nullopt, 0}};
  }
  {  // 8: armoured automaton with a glowing visor, chrome and green.
    Look l = make(7.0, 5.4, 3.0, 3.5, 6.8, 14);
    l.skin = rgb(160, 168, 180); l.hair = rgb(60, 64, 70); l.hairStyle = HairStyle::Bald; l.headgear = Headgear::Visor;
    l.gear = rgb(40, 44, 50); l.top = rgb(70, 160, 90); l.trim = rgb(200, 210, 220); l.pants = rgb(120, 128, 140);
    l.belt = rgb(50, 54, 60); l.boots = rgb(70, 160, 90); l.gloves = rgb(200, 210, 220); l.sleeves = Sleeves::Short;
    l.shoulderPads = true; l.aura = rgb(120, 255, 150); l.bootHeight = 10;
    l.posture = -4;
    l.flourish = 1;
    t[8] = {"RamselOrn4", l, std::nullopt};
  }
  {  // 9: muscular wild man, bare chest, dark mane, fur pelt.
    Look l = make(8.4, 6.2, 3.4, 3.8, 7.2, 16);
    l.skin = rgb(208, 150, 108); l.hair = rgb(46, 30, 24); l.hairStyle = HairStyle::Long; l.beard = true;
    // The top has exactly the skin colour, which is what bares the chest here; chestBare stays
    // false. Changing one colour means changing the other too.
    l.top = rgb(208, 150, 108); l.trim = rgb(150, 120, 90); l.pants = rgb(40, 80, 50); l.belt = rgb(120, 80, 40);
    l.boots = rgb(120, 90, 60); l.gloves = rgb(120, 80, 40); l.sleeves = Sleeves::None; l.shoulderPads = true;
    l.gear = rgb(170, 140, 100); l.aura = rgb(255, 80, 60); l.bootHeight = 4;
    l.spread = 1.2; l.posture = 9;
    t[9] = {"Karthul", l, std::nullopt};
  }
  {  // 10: purple braids, teal wrap top, white trousers.
    Look l = make(5.6, 4.0, 2.3, 2.9, 6.5, 12);
    l.skin = rgb(234, 196, 160); l.hair = rgb(120, 50, 160); l.hairStyle = HairStyle::Braids;
    l.top = rgb(30, 150, 160); l.trim = rgb(250, 220, 120); l.pants = rgb(236, 232, 224); l.belt = rgb(200, 60, 90);
    l.boots = rgb(30, 150, 160); l.gloves = rgb(234, 196, 160); l.sleeves = Sleeves::Short; l.aura = rgb(255, 120, 160);
    l.spread = 0.85; l.posture = -1;
    l.flourish = 2;
    t[10] = {"Imvara", l, std::nullopt};
  }
  {  // 11: masked knight, gold helmet, maroon cape.
    Look l = make(7.0, 5.2, 2.9, 3.4, 6.8, 14);
    l.skin = rgb(220, 180, 150); l.hair = rgb(30, 30, 30); l.headgear = Headgear::Helmet; l.gear = rgb(210, 170, 60);
    l.top = rgb(90, 70, 60); l.trim = rgb(120, 20, 40); l.pants = rgb(70, 60, 56); l.belt = rgb(210, 170, 60);
    l.boots = rgb(210, 170, 60); l.gloves = rgb(210, 170, 60); l.sleeves = Sleeves::Long; l.cape = true;
    l.aura = rgb(255, 200, 80); l.bootHeight = 9;
    l.flourish = 1;
    // The first nullopt keeps the base hair colour. Boots and gloves share one gold in the base
    // look, but only the boots take the hue shift.
    t[11] = {"RamselTez", l, Change{-160, 1.2, std::nullopt, rgb(90, 160, 255), 0.7, true, true, std::nullopt, 0.3}};
  }
  {  // 12: slender, green flowing tendril hair, dark leotard.
    Look l = make(5.4, 3.8, 2.2, 2.8, 6.4, 11);
    l.skin = rgb(238, 226, 214); l.hair = rgb(60, 170, 90); l.hairStyle = HairStyle::Tendrils;
    l.top = rgb(40, 36, 60); l.trim = rgb(140, 230, 120); l.pants = rgb(40, 36, 60); l.belt = rgb(140, 230, 120);
    l.boots = rgb(140, 230, 120); l.gloves = rgb(40, 36, 60); l.sleeves = Sleeves::Long; l.aura = rgb(140, 255, 140);
    l.spread = 0.8; l.posture = -3;
    t[12] = {"Nerith", l, Change{40, 1.3, rgb(180, 255, 150), rgb(200, 255, 120), 0.8, true, true, std::nullopt, 0.5}};
  }
  {  // 13: old master, long white beard, wide straw hat, brown robe.
    Look l = make(6.0, 5.0, 2.4, 2.9, 6.8, 13);
    l.skin = rgb(220, 190, 160); l.hair = rgb(236, 236, 230); l.hairStyle = HairStyle::Bald; l.beard = true;
    l.headgear = Headgear::WideHat; l.gear = rgb(214, 190, 110); l.top = rgb(130, 84, 50); l.trim = rgb(220, 200, 160);
    // The gloves repeat the skin colour so that the hands look bare; keep the two equal.
    l.pants = rgb(110, 70, 44); l.belt = rgb(60, 40, 30); l.boots = rgb(60, 40, 30); l.gloves = rgb(220, 190, 160);
    l.sleeves = Sleeves::Long; l.robe = true; l.aura = rgb(255, 250, 200);
    l.spread = 0.8; l.posture = 11;
    l.flourish = 1;
    t[13] = {"Gullan", l, std::nullopt};
  }
  {  // 14: young, white headband with tails, black sleeveless top, red pants.
    Look l = make(6.0, 4.4, 2.5, 3.0, 6.6, 13);
    l.skin = rgb(244, 206, 170); l.hair = rgb(70, 100, 200); l.hairStyle = HairStyle::Spikes;
    l.headgear = Headgear::Headband; l.gear = rgb(244, 244, 244); l.top = rgb(30, 30, 36); l.trim = rgb(200, 40, 40);
    l.pants = rgb(190, 40, 40); l.belt = rgb(30, 30, 36); l.boots = rgb(244, 244, 244); l.gloves = rgb(30, 30, 36);
    l.sleeves = Sleeves::None; l.aura = rgb(90, 160, 255);
    t[14] = {"Wendrel", l, std::nullopt};
  }
  {  // 15: stocky tinkerer, goggles, mustard jacket, cyan trousers, a tail.
    Look l = make(7.2, 6.2, 2.9, 3.4, 7.0, 14);
    l.skin = rgb(230, 190, 150); l.hair = rgb(90, 60, 30); l.hairStyle = HairStyle::Crop; l.headgear = Headgear::Goggles;
    l.gear = rgb(120, 90, 60); l.top = rgb(200, 150, 40); l.trim = rgb(90, 60, 30); l.pants = rgb(40, 170, 190);
    l.belt = rgb(90, 60, 30); l.boots = rgb(90, 60, 30); l.gloves = rgb(90, 60, 30); l.sleeves = Sleeves::Long;
    l.longSleeveColour = false; l.tail = true; l.aura = rgb(120, 230, 255);
    l.spread = 1.15;
    l.flourish = 2;
    // Trim, belt, boots and gloves start from the same brown. The shift of -110 moves the first
    // three together and the gloves stay brown.
    t[15] = {"Pyndor", l, Change{-110, 1.1, rgb(60, 30, 90), rgb(200, 120, 255), 0.7, true, true, std::nullopt, 0.3}};
  }
  return t;
}

// A function-local static is built once, on the first call, so it is ready even when another
// file's static initialiser asks for it. References into it stay valid until the program ends.
const std::array<Character, 16>& table() {
  static const std::array<Character, 16> t = buildTable();
  return t;
}

// Takes the look by value, so the base look in the table is left untouched and the changes never
// pile up over repeated calls.
Look applyChange(Look l, const Change& c) {
  // Pointers are needed to write the shifted colours back into the copy.
  for (Argb* col : {&l.top, &l.trim, &l.pants, &l.belt, &l.boots})
    *col = hueShift(*col, c.hue, c.saturation);
  if (c.hair) l.hair = *c.hair;
  if (c.hairStyle) l.hairStyle = *c.hairStyle;
  l.aura = c.aura;
  l.glow = c.glow;
  l.glowingEyes = c.glowingEyes;
  l.markings = c.markings;
  // The waist and maskHalfWidth are left alone, so both forms of a fighter share them; blendLook
  // benefits from that.
  l.shoulderR += c.grow;
  l.armR += c.grow * 0.3;
  l.legR += c.grow * 0.3;
  return l;
}

}  // namespace

// Rows are tag, character number, form. Each fighter has a form 0 row, and those with a Change in
// buildTable also have a form 1 row: 16 + 7 = 23. Giving a fighter a second form needs both edits,
// or hasSecondForm says yes while tagOf throws.
const std::vector<FormTag>& formTagTable() {
  static const std::vector<FormTag> tags = {
      {"Fighter1Form0", 0, 0}, {"Fighter1Form1", 0, 1}, {"Fighter2Form0", 1, 0}, {"Fighter2Form1", 1, 1},
      {"QuenlarIxa", 2, 0},    {"Dashel", 3, 0},        {"TorvikIxa", 4, 0},     {"TorvikIxa2", 4, 1},
      {"Selwyk", 5, 0},        {"Orbec", 6, 0},         {"Lucrane", 7, 0},       {"GLucrane", 7, 1},
      {"RamselOrn4", 8, 0},    {"Karthul", 9, 0},       {"Imvara", 10, 0},       {"RamselTez", 11, 0},
      {"RamselWix", 11, 1},    {"Nerith", 12, 0},       {"NerithUlm", 12, 1},    {"Gullan", 13, 0},
      {"Wendrel", 14, 0},      {"Pyndor", 15, 0},       {"PyndorIxa", 15, 1},
  };
  return tags;
}

// The table holds plain C strings, so they are copied once into a static vector to have
// std::string objects to refer to.
const std::string& characterName(int character) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Character& c : table()) n.emplace_back(c.name);
    return n;
  }();
  // A negative number becomes a huge index in the cast, so at() throws std::out_of_range for it
  // just as for 16 and above.
  return names.at(static_cast<std::size_t>(character));
}

bool hasSecondForm(int character) { return table().at(static_cast<std::size_t>(character)).second.has_value(); }

// Searches for an exact match and throws if there is none, so asking for form 1 of a fighter with
// a single form fails here, although lookOf accepts it.
const std::string& tagOf(int character, int form) {
  // Iterates by reference because the result refers to the tag inside the row; a copied row would
  // be gone on return.
  for (const FormTag& t : formTagTable())
    if (t.character == character && t.form == form) return t.tag;
  throw std::out_of_range("no such form");
}

// Falls back to the base look when the fighter has no second form, and treats any form other than
// 0 as the second one. Only a bad character number throws.
Look lookOf(int character, int form) {
  const Character& c = table().at(static_cast<std::size_t>(character));
  if (form == 0 || !c.second) return c.look;
  return applyChange(c.look, *c.second);
}

// Mixes two looks, with t = 0 giving a and t = 1 giving b. Halfway through Marvok's change the
// chest is 8.2 + 0.8 * 0.5 = 8.6 and the glow 0.35.
Look blendLook(const Look& a, const Look& b, double t) {
  // Whatever is not blended below switches at once, with t = 0.5 already taking b: hair style,
  // headgear, flags, bearing, and also waist and head size. Between two forms of one fighter the
  // last two are equal, so they do not jump.
  Look o = t < 0.5 ? a : b;
  // Covers every colour in Look. One added there must be listed here too, or it will snap at the
  // midpoint instead of fading.
  for (auto m : {&Look::skin, &Look::hair, &Look::top, &Look::trim, &Look::pants, &Look::belt, &Look::boots,
                 &Look::gloves, &Look::aura, &Look::gear, &Look::eyes})
    o.*m = mix(a.*m, b.*m, t);
  auto l = [t](double x, double y) { return x + (y - x) * t; };
  o.shoulderR = l(a.shoulderR, b.shoulderR);
  o.armR = l(a.armR, b.armR);
  o.legR = l(a.legR, b.legR);
  o.glow = l(a.glow, b.glow);
  // Holds the mask width of a for the whole blend, even once the other unblended fields come from
  // b.
  o.maskHalfWidth = a.maskHalfWidth;
  return o;
}

}  // namespace art
