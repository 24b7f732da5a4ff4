#pragma once
// The fewest images each fighter sprite must have, so that no move waits on
// an image its pose lacks. Moves check their own image numbers against this.
#include <string_view>

namespace art {

// The minimum image count of a sprite, by name; 1 for a name with no
// requirement of its own.
int minimumImageCount(std::string_view spriteName);

}  // namespace art
