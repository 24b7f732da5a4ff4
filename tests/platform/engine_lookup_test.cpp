#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/named_cases.h"

// The room lookups and the collision phase keep their own per-type tables and
// shapes; these tests hold them to what a plain walk of the room would give.
namespace {

using duel::testing::CaseName;
using eng::Engine;
using eng::Instance;

class LRoot : public eng::Object<LRoot> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Root";
};
class LLeft : public eng::Object<LLeft, LRoot> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Left";
};
class LLeftLeaf : public eng::Object<LLeftLeaf, LLeft> {
 public:
  static constexpr const char* kTypeName = "test_lookup.LeftLeaf";
};
class LRight : public eng::Object<LRight, LRoot> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Right";
};
class LLoose : public eng::Object<LLoose> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Loose";
};

const eng::ObjectType* lookupTypes[] = {&eng::typeOf<LRoot>(), &eng::typeOf<LLeft>(), &eng::typeOf<LLeftLeaf>(),
                                        &eng::typeOf<LRight>(), &eng::typeOf<LLoose>()};

// Every lookup of every type against a walk over the room's live instances.
void expectLookupsMatchTheRoom(const Engine& e, const std::string& when) {
  const std::vector<Instance*> live = e.instances();
  for (const eng::ObjectType* t : lookupTypes) {
    std::vector<Instance*> of;
    for (Instance* i : live)
      if (i->is(*t)) of.push_back(i);
    SCOPED_TRACE(when + ", type " + t->name());
    EXPECT_EQ(e.count(*t), static_cast<int>(of.size()));
    EXPECT_EQ(e.exists(*t), !of.empty());
    EXPECT_EQ(e.first(*t), of.empty() ? nullptr : of.front());
    EXPECT_EQ(e.all(*t), of);
    Instance* near = e.nearest(0, 0, *t);
    EXPECT_EQ(near == nullptr, of.empty());
  }
}

eng::RoomId room(Engine& e, const std::string& name, bool kept) {
  eng::RoomDef r;
  r.name = name;
  r.kept = kept;
  return e.addRoom(std::move(r));
}

// A fixed sequence of creations, removals, takings out of play and room changes
// (a kept room left and resumed, a fresh one entered), checked after each step.
TEST(EngineLookups, CountsFirstsAndListsFollowEveryChangeOfTheRoom) {
  Engine e;
  const eng::RoomId kept = room(e, "kept", true);
  const eng::RoomId other = room(e, "other", false);
  e.start();
  std::uint64_t seed = 12345;
  auto next = [&](int n) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
  };
  Instance* leftInStore = nullptr;
  for (int step = 0; step < 400; ++step) {
    const std::vector<Instance*> live = e.instances();
    const int op = next(10);
    if (op < 4 || live.empty()) {
      e.create(*lookupTypes[next(5)], next(100), next(100));
    } else if (op < 7) {
      live[static_cast<std::size_t>(next(static_cast<int>(live.size())))]->destroy();
    } else if (op == 7) {
      e.takeOutOfPlay(*lookupTypes[next(5)]);
    } else if (op == 8) {
      e.frame({});  // removes the destroyed
    } else if (e.room() == kept) {
      // Removed while its room is stored: the count is the stored room's.
      leftInStore = live.front();
      e.gotoRoom(other);
      e.frame({});
      expectLookupsMatchTheRoom(e, "in the other room at step " + std::to_string(step));
      e.create<LLeft>(1, 1);
      leftInStore->destroy();
      expectLookupsMatchTheRoom(e, "after a removal in the stored room at step " + std::to_string(step));
      e.gotoRoom(kept);
      e.frame({});
    } else {
      e.gotoRoom(kept);
      e.frame({});
    }
    expectLookupsMatchTheRoom(e, "step " + std::to_string(step));
    if (HasFailure()) return;
  }
}

// ------------------------------------------------------------------ collisions

std::vector<std::string>& log() {
  static std::vector<std::string> l;
  return l;
}

class CTarget : public eng::Object<CTarget> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Target";
  std::string label;
};

// Touches every target it meets and reacts as told: jumps away, pulls the
// next target onto itself, or takes a sprite without a mask.
class CMover : public eng::Object<CMover> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Mover";
  enum class Reaction { JumpAway, PullNext, Shrink } reaction = Reaction::JumpAway;
  CTarget* next = nullptr;
  eng::SpriteId tiny;
  static void declare(eng::ObjectType& t) { eng::collide(t, &CMover::touch); }
  void touch(CTarget& t) {
    log().push_back(t.label);
    switch (reaction) {
      case Reaction::JumpAway: x += 500; break;
      case Reaction::PullNext:
        if (next) {
          next->x = x;
          next->y = y;
        }
        break;
      case Reaction::Shrink: setSprite(tiny); break;
    }
  }
};

eng::SpriteId square(Engine& e, const std::string& name, double half) {
  eng::SpriteDef d;
  d.name = name;
  d.width = 64;
  d.height = 64;
  d.originX = 32;
  d.originY = 32;
  d.masks = {eng::MaskRect{-half, -half, half, half}};
  return e.sprites().add(d);
}

struct CollisionCase {
  const char* name;
  CMover::Reaction reaction;
  std::vector<std::string> touched;  // in the one frame
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }

class HandlerMoves : public ::testing::TestWithParam<CollisionCase> {};

// Targets a, b (both under the mover) and c (far off). What a handler does to
// the shapes counts for the very next pair of the same frame.
TEST_P(HandlerMoves, TheNextPairOfTheFrameSeesWhatTheHandlerChanged) {
  log().clear();
  Engine e;
  const eng::SpriteId box = square(e, "l_box", 8);
  room(e, "r", false);
  e.start();
  auto& mover = e.create<CMover>(100, 100);
  mover.setSprite(box);
  mover.reaction = GetParam().reaction;
  mover.tiny = e.sprites().add([] {
    eng::SpriteDef d;
    d.name = "l_none";
    d.width = 1;
    d.height = 1;
    return d;  // no mask: touches nothing
  }());
  const char* labels[] = {"a", "b", "c"};
  const double xs[] = {100, 104, 900};
  std::vector<CTarget*> targets;
  for (int k = 0; k < 3; ++k) {
    auto& t = e.create<CTarget>(xs[k], 100);
    t.setSprite(box);
    t.label = labels[k];
    targets.push_back(&t);
  }
  mover.next = targets[2];
  e.frame({});
  EXPECT_EQ(log(), GetParam().touched);
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, HandlerMoves,
    ::testing::Values(CollisionCase{"JumpAway", CMover::Reaction::JumpAway, {"a"}},
                      CollisionCase{"PullNext", CMover::Reaction::PullNext, {"a", "b", "c"}},
                      CollisionCase{"Shrink", CMover::Reaction::Shrink, {"a"}}),
    CaseName{});

// ------------------------------------------------------------------ draw order

std::vector<int>& drawn() {
  static std::vector<int> d;
  return d;
}

class DDrawn : public eng::Object<DDrawn> {
 public:
  static constexpr const char* kTypeName = "test_lookup.Drawn";
  int serial = 0;
  void onDraw(eng::Draw&) override { drawn().push_back(serial); }
};

struct DepthCase {
  const char* name;
  int instances;
  int depthSpread;  // depths drawn from 0..spread-1
  bool ascending;   // created nearest-first: the worst order for the draw
};

void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class DrawOrder : public ::testing::TestWithParam<DepthCase> {};

// Deeper instances first, equal depths in the order they came into the room,
// whatever the mix of depths and however far from that order the room is.
TEST_P(DrawOrder, DeeperFirstAndEqualDepthsInRoomOrder) {
  const DepthCase& c = GetParam();
  Engine e;
  room(e, "r", false);
  e.start();
  std::uint64_t seed = 99;
  std::vector<DDrawn*> made;
  for (int k = 0; k < c.instances; ++k) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    auto& d = e.create<DDrawn>(0, 0);
    d.serial = k;
    d.depth = c.ascending ? k % c.depthSpread : static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(c.depthSpread));
    made.push_back(&d);
  }
  std::vector<DDrawn*> expect = made;
  std::stable_sort(expect.begin(), expect.end(), [](const DDrawn* a, const DDrawn* b) { return a->depth > b->depth; });
  std::vector<int> serials;
  for (const DDrawn* d : expect) serials.push_back(d->serial);
  drawn().clear();
  e.frame({});
  EXPECT_EQ(drawn(), serials);
}

INSTANTIATE_TEST_SUITE_P(Rooms, DrawOrder,
                         ::testing::Values(DepthCase{"FewMixed", 12, 3, false}, DepthCase{"ManyMixed", 400, 5, false},
                                           DepthCase{"ManyNearestFirst", 400, 400, true},
                                           DepthCase{"AllOneDepth", 300, 1, false}),
                         CaseName{});

}  // namespace
