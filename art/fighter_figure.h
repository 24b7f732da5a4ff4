#pragma once
// The one parametric fighter figure: a look (who) drawn in a pose (what).
// Everything is in sprite pixels relative to the sprite origin, y down, the
// figure facing LEFT (its front is -x), feet on y = kFeetY.
#include <string>

#include "art/canvas.h"

namespace art {

inline constexpr double kFeetY = 89;
// Pose canvases: 96 x 104 with the origin at (48, 2) puts the feet on image row 91.
inline constexpr int kPoseWidth = 96;
inline constexpr int kPoseHeight = 104;
inline constexpr double kPoseOriginX = 48;
inline constexpr double kPoseOriginY = 2;

enum class HairStyle { Bald, Crop, Spikes, Ponytail, Long, Mohawk, Topknot, Bob, Tendrils, Braids };
enum class Headgear { None, Horns, Hood, Visor, WideHat, Crest, Goggles, Headband, Helmet };
enum class Sleeves { None, Short, Long };

struct Look {
  // Build.
  double shoulderR = 6.5;  // torso half thickness at the chest
  double waistR = 5.0;
  double armR = 2.6;
  double legR = 3.2;
  double headR = 7.0;
  // Colours.
  Argb skin = rgb(230, 190, 150);
  Argb hair = rgb(40, 30, 30);
  Argb top = rgb(200, 60, 60);
  Argb trim = rgb(240, 220, 120);
  Argb pants = rgb(50, 50, 80);
  Argb belt = rgb(30, 30, 30);
  Argb boots = rgb(60, 40, 30);
  Argb gloves = rgb(230, 190, 150);
  Argb eyes = rgb(30, 30, 40);
  Argb aura = rgb(120, 200, 255);
  Argb gear = rgb(180, 180, 190);
  // Shape of hair, headgear and outfit.
  HairStyle hairStyle = HairStyle::Crop;
  Headgear headgear = Headgear::None;
  Sleeves sleeves = Sleeves::Short;
  bool longSleeveColour = false;  // long sleeves take the trim colour
  bool beard = false;
  bool cape = false;
  bool scarf = false;
  bool shoulderPads = false;
  bool tail = false;
  bool robe = false;      // a long skirt-like robe over the legs
  bool chestBare = false; // the top is a vest open on the chest
  double bootHeight = 6;  // px of the shin the boots cover
  // Bearing: extra forward lean of the torso, and how wide the legs stand.
  double posture = 0;
  double spread = 1;
  // How the fighter celebrates: 0 a raised fist, 1 arms crossed, 2 both arms up.
  int flourish = 0;
  // Second-form touches.
  double glow = 0;        // a standing aura, 0..1
  bool glowingEyes = false;
  bool markings = false;  // glowing lines on skin and outfit
  // The half width of the body mask.
  int maskHalfWidth = 14;
};

// Which limb leaves a motion trail in a strike.
enum class Trail { None, LeadArm, RearArm, LeadLeg, RearLeg, BothArms };

// Joint angles in degrees. For limbs 0 points straight down and 90 straight
// to the front; the elbow bend turns the forearm further that way, the knee
// bend turns the shin back. lean > 0 tips the torso forward; rot turns the
// whole figure about the hips (> 0 tips it forward, -90 lies it on its back).
struct Pose {
  double x = 0, y = 0;  // hip offset; y ignored when grounded
  double lean = 0;
  double head = 0;      // head tilt, > 0 looks down
  double leadArm = 20, leadElbow = 40;
  double rearArm = 10, rearElbow = 40;
  double leadLeg = 8, leadKnee = 4;
  double rearLeg = -6, rearKnee = 4;
  double rot = 0;
  bool grounded = true;  // shift so the lowest point rests on the floor
  double airLift = 0;    // px above the floor for an airborne figure's feet
  // Effects.
  double aura = 0;       // 0..1 power aura
  double calm = 1;       // how much of a second form's standing glow shows
  double energy = 0;     // 0..1 ball of energy at the hands
  bool energyBothHands = false;
  double flash = 0;      // 0..1 pale hurt flash
  double alpha = 1;      // whole-figure opacity
  double speedLines = 0; // 0..1 dash streaks behind the figure
  Trail trail = Trail::None;
  double eyesClosed = 0;
};

Pose lerp(const Pose& a, const Pose& b, double t);

// Draws the figure; `image` only seeds flicker (aura flames, sparkle).
void drawFigure(Canvas& canvas, const Look& look, const Pose& pose, int image);

}  // namespace art
