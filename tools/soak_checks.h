#pragma once
// The soak's checks, run after every frame of a fight. Each returns a message
// for the first fault it sees, or an empty string.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "arena/camera_mode.h"
#include "arena/rooms.h"
#include "fighter/body.h"
#include "fighter/hitting.h"
#include "fighter/record.h"
#include "opponents/opponent.h"
#include "platform/engine.h"

namespace soak {

// A fighter may leave the room for a moment; longer than this is stuck. Its
// body inside a wall or the floor, or no body at all, is a fault on any frame.
inline constexpr int kStuckFrames = 15;
// Twenty seconds' worth of frames away from the fight camera, counted from
// the last press of a developer key: each one restarts a special.
inline constexpr int kCameraAwayFrames = 20 * eng::kFramesPerSecond;
inline constexpr std::size_t kMaxInstances = 2000;
// ki is clamped to 0..300 at the start of each fighter step; a frame's hits,
// charges and costs after that move it by at most this much.
inline constexpr double kKiSlack = 150;

class FrameChecks {
 public:
  std::string afterFrame(const eng::Engine& e) {
    const std::size_t n = e.instances().size();
    if (n > kMaxInstances) return std::to_string(n) + " instances live (bound " + std::to_string(kMaxInstances) + ")";
    for (const eng::Instance* i : e.instances())
      if (!std::isfinite(i->x) || !std::isfinite(i->y) || !std::isfinite(i->hspeed) || !std::isfinite(i->vspeed))
        return i->type().name() + " has a position or speed that is not finite";
    if (!duel::rooms::isFightRoom(e.room())) return {};

    if (duel::developerKeyReached(e)) cameraAway_ = 0;
    if (duel::cameraMode(e) != duel::CameraMode::Fight) {
      if (++cameraAway_ > kCameraAwayFrames)
        return "camera mode " + std::to_string(duel::cameraModeCode(duel::cameraMode(e))) + " for more than " +
               std::to_string(kCameraAwayFrames) + " frames";
    } else {
      cameraAway_ = 0;
    }
    if (std::string m = fighter(e, duel::playerOne(e), one_); !m.empty()) return "player one: " + m;
    if (std::string m = fighter(e, duel::opponent(e), two_); !m.empty()) return "opponent: " + m;
    if (std::string m = hitboxLives(e); !m.empty()) return m;
    if (std::string m = blastPassedThrough(e); !m.empty()) return m;
    return {};
  }

  // Blasts followed in fight rooms so far.
  std::uint64_t blastsSeen() const { return blastsSeen_; }

  // A room restarted (the next tournament fight) or entered fresh starts the counts over.
  void resetFighters() { one_ = two_ = Counts{}; cameraAway_ = 0; }

 private:
  struct Counts {
    int outside = 0;
  };

  static std::string fighter(const eng::Engine& e, const duel::Fighter* f, Counts& c) {
    if (!f) return {};
    const std::string name = f->type().name();
    for (double v : {f->xspeed, f->yspeed, f->hp, f->ki, f->lastSpeed})
      if (!std::isfinite(v)) return name + ": a record value is not finite";
    if (f->ki < -kKiSlack || f->ki > 300 + kKiSlack)
      return name + ": ki " + std::to_string(f->ki) + " far outside 0..300";
    const eng::Instance::Shape body = f->shape();
    if (!body.present) return name + " has no body at (" + std::to_string(f->x) + ", " + std::to_string(f->y) + ")";
    // The body's centre, not the origin: pinned under the ceiling the origin sits above the room's top edge.
    const double cx = (body.box.left + body.box.right) / 2;
    const double cy = (body.box.top + body.box.bottom) / 2;
    const bool outside = cx < 0 || cy < 0 || cx > e.roomWidth() || cy > e.roomHeight();
    c.outside = outside ? c.outside + 1 : 0;
    if (c.outside > kStuckFrames)
      return name + " outside the room for " + std::to_string(c.outside) + " frames at (" + std::to_string(f->x) + ", " +
             std::to_string(f->y) + ")";
    if (duel::bodyInsideWalls(*f))
      return name + " inside a wall or the floor at (" + std::to_string(f->x) + ", " + std::to_string(f->y) +
             ") in " + std::string(f->state.name());
    return {};
  }

  // An opponent-side hitbox still in play after the frames of its life: seen
  // after its creation frame and each of the next life - 1 frames, never after.
  std::string hitboxLives(const eng::Engine& e) {
    std::vector<Seen> now;
    for (const eng::Instance* i : e.instances()) {
      const auto* h = dynamic_cast<const duel::Hitbox*>(i);
      if (!h || h->side != duel::Side::Opponent) continue;
      const duel::HitKindInfo& info = duel::hitKindInfo(h->kind);
      if (info.life <= 0) continue;
      int frames = 1;
      for (const Seen& s : hitboxes_)
        if (s.id == h->id()) frames = s.frames + 1;
      if (frames > info.life)
        return std::string(info.name) + " in play for " + std::to_string(frames) + " frames, its life is " +
               std::to_string(info.life) + ", at (" + std::to_string(h->x) + ", " + std::to_string(h->y) + ")";
      now.push_back({h->id(), frames});
    }
    hitboxes_ = std::move(now);
    return {};
  }

  struct Seen {
    eng::InstanceId id;
    int frames = 0;
  };

  struct Point {
    double x = 0, y = 0;
  };

  // A blast still flying whose way in this frame ran through a fighter of the
  // other side: it went through without meeting it.
  std::string blastPassedThrough(const eng::Engine& e) {
    std::unordered_map<std::uint64_t, Point> now;
    std::string fault;
    for (int k = 0; k < 4; ++k) {
      for (const eng::Instance* i : e.all(duel::blastType(static_cast<duel::BlastKind>(k)))) {
        const auto& b = static_cast<const duel::Blast&>(*i);
        const auto known = blastsAt_.find(b.id().value());
        if (known == blastsAt_.end()) ++blastsSeen_;
        // New in this frame: it has moved once, by the starting speed it was fired with.
        const Point from = known != blastsAt_.end() ? known->second : Point{b.x - b.hspeed, b.y - b.vspeed};
        now[b.id().value()] = Point{b.x, b.y};
        const duel::Fighter* target = b.side == duel::Side::PlayerOne ? static_cast<const duel::Fighter*>(duel::opponent(e))
                                                                       : duel::playerOne(e);
        if (fault.empty() && target && crossed(b, from, *target))
          fault = b.type().name() + " flew from x " + std::to_string(from.x) + " to " + std::to_string(b.x) +
                  " through " + target->type().name() + " at (" + std::to_string(target->x) + ", " +
                  std::to_string(target->y) + ") without meeting it";
      }
    }
    blastsAt_ = std::move(now);
    return fault;
  }

  // Whether the box the blast swept from `from` to where it is (blasts fly
  // level) overlaps the body by more than a pixel.
  static bool crossed(const eng::Instance& blast, Point from, const eng::Instance& body) {
    const eng::Instance::Shape start = blast.shapeAt(from.x, from.y), end = blast.shape(), b = body.shape();
    if (!start.present || !end.present || !b.present) return false;
    const double left = std::min(start.box.left, end.box.left), right = std::max(start.box.right, end.box.right);
    const double top = std::min(start.box.top, end.box.top), bottom = std::max(start.box.bottom, end.box.bottom);
    return left < b.box.right - 1 && b.box.left + 1 < right && top < b.box.bottom - 1 && b.box.top + 1 < bottom;
  }

  Counts one_, two_;
  int cameraAway_ = 0;
  std::vector<Seen> hitboxes_;
  std::unordered_map<std::uint64_t, Point> blastsAt_;
  std::uint64_t blastsSeen_ = 0;
};

}  // namespace soak
