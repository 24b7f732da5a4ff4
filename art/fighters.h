#pragma once
// Every fighter picture, drawn in code: the poses of the 23 form tags, the
// shared teleport streak, the hitbox and rush shapes, the faces and the
// portraits. Images are drawn on demand; installing only builds metadata.
#include <string>
#include <vector>

#include "platform/resources.h"

namespace art {

void installFighterArt(eng::Sprites& sprites);

// The 23 form tags, in fighter type order, form 0 before form 1.
const std::vector<std::string>& formTags();
// Every sprite installed for one form tag: its poses, then its hitbox shapes
// (and, where the tag owns them, its rush shapes).
std::vector<std::string> fighterSpriteNames(const std::string& formTag);
// The pose names that the pose tables of both sides select for a tag (names
// without the tag); every one is installed as tag + pose, except where
// `fighterPoseSprite` says otherwise.
std::vector<std::string> requiredPoseNames(const std::string& formTag);
// The sprite a tag's pose is drawn from: tag + pose, but "NerithUlmEntrance"
// is Nerith's transformation.
std::string fighterPoseSprite(const std::string& formTag, const std::string& pose);
// Sprites shared by all fighters or outside any tag.
const std::vector<std::string>& sharedFighterSpriteNames();
// Face and portrait of fighter type number 0..15 ("MarvokFace", "MarvokPortrait").
std::string faceName(int fighterType);
std::string portraitName(int fighterType);
// The two poses that double as rush shapes and so reach out in front.
bool isShapePose(const std::string& spriteName);

inline constexpr int kFaceSize = 64;
inline constexpr int kPortraitSize = 192;

}  // namespace art
