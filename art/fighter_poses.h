#pragma once
// The pose table: every fighter pose name as joint angles over its images.
#include <string>
#include <string_view>
#include <vector>

#include "art/fighter_figure.h"

namespace art {

// How a special move is shown: a two-hand beam push, a throw, a throw from
// above the opponent, a beam from the air, or a dash and flurry.
enum class PoseStyle { Normal, Beam, Projectile, DropIn, AirBeam, Rush };

// The pose names every form tag has, in contact-sheet order.
const std::vector<std::string>& poseNames();
// The pose shown on image `image` of `count`; unknown names give the idle stance.
Pose poseAt(std::string_view poseName, int image, int count, PoseStyle style = PoseStyle::Normal);
// Images a pose has unless the moves need more.
int defaultImageCount(std::string_view poseName);

}  // namespace art
