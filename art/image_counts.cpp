/*
 * Tells how many images a sprite needs from its name alone, trying three rules in turn. A table of
 * exact names comes first and holds the exceptions; then the endings of the combo hits and of the
 * charges give a family value; anything left needs one image. The table becomes a hash map on the
 * first call and is only read after that.
 */
#include "art/image_counts.h"

#include <string>
#include <unordered_map>

namespace art {

namespace {

// `images` is a count, not an index: a move that waits on image 4 uses images 0 to 4, so its row
// says 5. `name` is only a view, which holds because the rows use string literals.
struct Count {
  std::string_view name;
  int images;
};

// The highest image a move or pose table waits on, plus one.
constexpr Count kCounts[] = {
    // Hits ending on image 4.
    {"GullanCombo1Attack1", 5}, {"DashelCombo1Attack2", 5}, {"DashelCombo1Attack5", 5},
    {"Fighter2Form0Combo1Attack4", 5}, {"Fighter2Form1Combo1Attack4", 5}, {"TorvikIxaCombo1Attack5", 5},
    {"TorvikIxa2Combo1Attack5", 5}, {"KarthulCombo1Attack5", 5}, {"WendrelCombo2Attack1", 5},
    {"QuenlarIxaCombo2Attack2", 5}, {"DashelCombo2Attack3", 5}, {"KarthulCombo2Attack3", 5},
    {"SelwykCombo2Attack3", 5},
    // Charges.
    {"OrbecCharge", 3}, {"LucraneCharge", 3}, {"GLucraneCharge", 3},
    {"NerithCharge", 4}, {"GullanCharge", 4}, {"WendrelCharge", 4},
    {"Fighter2Form1Charge", 6}, {"TorvikIxaCharge", 6}, {"TorvikIxa2Charge", 6},
    // Transformations.
    {"Fighter1Form0Transform", 13}, {"Fighter2Form0Transform", 12}, {"TorvikIxaTransform", 12},
    {"LucraneTransform", 18}, {"RamselTezTransform", 29}, {"PyndorTransform", 13}, {"NerithUlmEntrance", 14},
    // Special 1.
    {"Fighter1Form0Special1", 9}, {"Fighter1Form1Special1", 9}, {"Fighter2Form0Special1", 7},
    {"Fighter2Form1Special1", 6}, {"QuenlarIxaSpecial1", 15}, {"DashelSpecial1", 11}, {"TorvikIxaSpecial1", 9},
    {"TorvikIxa2Special1", 11}, {"SelwykSpecial1", 9}, {"OrbecSpecial1", 8}, {"LucraneSpecial1", 8},
    {"GLucraneSpecial1", 7}, {"RamselOrn4Special1", 9}, {"KarthulSpecial1", 8}, {"ImvaraSpecial1", 11},
    {"RamselTezSpecial1", 18}, {"RamselWixSpecial1", 21}, {"NerithSpecial1", 9}, {"NerithUlmSpecial1", 10},
    {"GullanSpecial1", 7}, {"WendrelSpecial1", 7}, {"PyndorSpecial1", 9}, {"PyndorIxaSpecial1", 9},
    // Special 2.
    {"Fighter1Form0Special2", 14}, {"Fighter1Form1Special2", 14}, {"Fighter2Form0Special2", 8},
    {"Fighter2Form1Special2", 19}, {"QuenlarIxaSpecial2", 11}, {"DashelSpecial2", 27}, {"TorvikIxaSpecial2", 11},
    {"TorvikIxa2Special2", 14}, {"SelwykSpecial2", 15}, {"OrbecSpecial2", 5}, {"LucraneSpecial2", 6},
    {"GLucraneSpecial2", 10}, {"RamselOrn4Special2", 11}, {"KarthulSpecial2", 12}, {"ImvaraSpecial2", 9},
    {"RamselTezSpecial2", 20}, {"RamselWixSpecial2", 22}, {"NerithSpecial2", 11}, {"NerithUlmSpecial2", 17},
    {"GullanSpecial2", 8}, {"WendrelSpecial2", 8}, {"PyndorSpecial2", 12}, {"PyndorIxaSpecial2", 12},
    // Shapes and heads shown from a start image.
    {"Fighter1Form1Special2Hitbox", 11}, {"Fighter2Form1Special2Hitbox", 5}, {"LucraneSpecialAttack2", 5},
};

// The length test has to come first: the subtraction is unsigned, so a tail longer than the name
// would wrap round and make substr throw.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// The exact match must stay ahead of the endings. "OrbecCharge" finds its row and gives 3, where
// its ending alone would give 5; "DashelCombo1Attack1" has no row and gets 4.
int minimumImageCount(std::string_view spriteName) {
  static const std::unordered_map<std::string_view, int> table = [] {
    std::unordered_map<std::string_view, int> t;
    // emplace keeps the entry already there, so a second row with the same name would be ignored.
    for (const Count& c : kCounts) t.emplace(c.name, c.images);
    return t;
  }();
  auto it = table.find(spriteName);
  if (it != table.end()) return it->second;
  // Every ground and air hit waits on image 3; the rest of the charges on image 4.
  for (std::string_view hit : {"Combo1Attack1", "Combo1Attack2", "Combo1Attack3", "Combo1Attack4", "Combo1Attack5",
                               "Combo2Attack1", "Combo2Attack2", "Combo2Attack3", "Combo2Attack4"})
    if (endsWith(spriteName, hit)) return 4;
  if (endsWith(spriteName, "Charge")) return 5;
  return 1;
}

}  // namespace art
