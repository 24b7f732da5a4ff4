#pragma once
// The sixteen fighters' looks, and the form tags that name their sprites.
#include <string>
#include <vector>

#include "art/fighter_figure.h"

namespace art {

struct FormTag {
  std::string tag;        // the sprite name prefix
  int character = 0;      // fighter type number (0..15)
  int form = 0;           // 0, or 1 for a second form
};

// The 23 form tags, form 0 before form 1 of each character.
const std::vector<FormTag>& formTagTable();
// The character's name as its face and portrait use it ("Marvok").
const std::string& characterName(int character);
// Whether the character has a second form, and the tag of form `form`.
bool hasSecondForm(int character);
const std::string& tagOf(int character, int form);
// The look of a form; form 1 is the same fighter, changed.
Look lookOf(int character, int form);
// Look part way (0..1) from form 0 to form 1, for the transformation.
Look blendLook(const Look& a, const Look& b, double t);

}  // namespace art
