/*
 * Runs a game made of rooms: it holds the registry of object types, the instances of the current
 * room and the phases that frame() puts them through in a fixed order, ending with drawing and the
 * room change. What belongs to a room sits in state_, which is stored or thrown away as a whole on
 * leaving. Destroyed instances are merely marked and stay in the list until purge(), so the phases
 * can walk it by index while handlers create and destroy. Per-type live counts, kept up by
 * countLive(), let the queries give up early.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/json.h"

namespace eng {

namespace {

// Image positions are sums of fractional speeds and can fall a hair short of a whole number;
// comparisons allow this much. It has to stay far below any real image speed, or an image would
// count as reached a frame early.
constexpr double kImageEpsilon = 1e-6;

// Built on first use, so a define() that runs during static initialisation finds it ready.
// std::less<> lets find() look up a string_view without building a string.
std::map<std::string, std::unique_ptr<ObjectType>, std::less<>>& typeRegistry() {
  static std::map<std::string, std::unique_ptr<ObjectType>, std::less<>> registry;
  return registry;
}

// One count for all types together: related() compares it with the value it last saw to know that
// its table is out of date.
std::uint64_t& handlerChangeCount() {
  static std::uint64_t count = 0;
  return count;
}

}  // namespace

// ---------------------------------------------------------------- object types

ObjectType::ObjectType(std::string name, const ObjectType* parent, Factory make, Declare declare)
    : name_(std::move(name)), parent_(parent), make_(std::move(make)), declare_(std::move(declare)) {}

// Names must be unique; a second definition ends the program. The index is the registry's size
// before insertion, so the first type gets 0 and the third 2. Indices are therefore dense and
// serve as subscripts in the per-type tables.
ObjectType& ObjectType::define(std::string name, const ObjectType* parent, Factory make, Declare declare) {
  auto& reg = typeRegistry();
  if (reg.count(name)) {
    std::fprintf(stderr, "object type %s defined twice\n", name.c_str());
    std::abort();
  }
  auto type = std::unique_ptr<ObjectType>(new ObjectType(name, parent, std::move(make), std::move(declare)));
  type->index_ = static_cast<int>(reg.size());
  // Taken before the pointer moves into the map. The object itself stays where it is, so the
  // reference and the parent pointers of derived types remain good.
  ObjectType& ref = *type;
  reg.emplace(std::move(name), std::move(type));
  return ref;
}

const ObjectType* ObjectType::find(std::string_view name) {
  auto& reg = typeRegistry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second.get();
}

// A type counts as itself; types are compared by address along the parent chain.
bool ObjectType::isA(const ObjectType& other) const {
  for (const ObjectType* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// A type defined without a factory can act as a parent and as a collision target, but asking for
// an instance of it ends the program.
std::unique_ptr<Instance> ObjectType::make() const {
  if (!make_) {
    std::fprintf(stderr, "object type %s cannot be created\n", name_.c_str());
    std::abort();
  }
  return make_();
}

// The cached list of this type is dropped and the shared count raised, which makes related()
// forget its answers.
void ObjectType::onCollision(const ObjectType& other, CollisionFn fn) {
  own_.push_back(Handler{&other, std::move(fn)});
  resolvedValid_ = false;
  ++handlerChangeCount();
}

std::uint64_t ObjectType::handlerChanges() { return handlerChangeCount(); }

// Runs the declaration on first need rather than in define(), so by then it can name types that
// were defined later. It is moved out and cleared before the call: it runs once at most, even if
// it asks for this type's handlers itself.
void ObjectType::runDeclare() const {
  if (declare_) {
    Declare d = std::move(declare_);
    declare_ = nullptr;
    d(const_cast<ObjectType&>(*this));
  }
}

// Flattens the chain from this type up to its root, nearest first, and keeps the first handler for
// each target. If the parent handles Wall and Enemy and the child handles Wall, the result is the
// child's Wall and the parent's Enemy. Targets are matched exactly: a handler for a base type and
// one for a type derived from it both stay, and both can run for the same partner.
const std::vector<ObjectType::Handler>& ObjectType::handlers() const {
  if (resolvedValid_) return resolved_;
  resolved_.clear();
  for (const ObjectType* t = this; t; t = t->parent_) {
    t->runDeclare();
    for (const Handler& h : t->own_) {
      bool covered = std::any_of(resolved_.begin(), resolved_.end(),
                                 [&](const Handler& r) { return r.other == h.other; });
      if (!covered) resolved_.push_back(h);
    }
  }
  // Set at the end because a declaration run in the loop calls onCollision(), which clears the
  // flag.
  resolvedValid_ = true;
  return resolved_;
}

// ---------------------------------------------------------------- instances

int Instance::imageCount() const {
  // Constructors run before create() attaches the engine, so the count is 0 there, as it is
  // without a sprite.
  if (!sprite_.valid() || !engine_) return 0;
  return engine_->sprites().get(sprite_).imageCount;
}

// Takes over the sprite's own speed but leaves the image position alone. Switching to no sprite
// keeps the old speed.
void Instance::setSpriteWithRate(SpriteId s) {
  sprite_ = s;
  if (s.valid() && engine_) imageSpeed = engine_->sprites().get(s).speed;
}

// After setImage(3) the previous position is 2.999998, so onImage(3) holds at once while
// onImage(2) does not.
void Instance::setImage(double image) {
  image_ = image;
  // Just below the new position: its own image counts as newly reached, the ones before it do not.
  prevImage_ = image - 2 * kImageEpsilon;
}

// True in the one frame in which the position passes k. Going from 1.8 to 2.1 gives onImage(2);
// the next step, from 2.1 to 2.4, does not, since the previous position is already past 2.
bool Instance::onImage(double k) const {
  return image_ >= k - kImageEpsilon && prevImage_ < k - kImageEpsilon;
}

bool Instance::fromImage(double k) const { return image_ >= k - kImageEpsilon; }

// With 4 images this holds from position 3 on, through the whole time the last image shows.
// Without a sprite it is false.
bool Instance::lastImageReached() const {
  int count = imageCount();
  return count > 0 && image_ >= count - 1 - kImageEpsilon;
}

// A count of 0 or less disarms the timer; an index out of range throws. Set to 1 in begin step of
// frame 10, the timer skips that frame's countdown and fires in frame 11. Set to 1 in the step of
// frame 10, the countdown is already over and it also fires in frame 11.
void Instance::setTimer(int i, int frames) {
  timers_.at(i) = frames > 0 ? frames : 0;
  // Armed before this frame's countdown has run: that countdown must not count it.
  const bool countdownAhead = engine_ && engine_->timersDoneFrame_ != engine_->frame_;
  timerSkipFrame_.at(i) = countdownAhead ? engine_->frame_ : 0;
}

// Records a start point for the next motion phase, which uses it up. If the instance sweeps, its
// path is then tested from this point instead of from where it stands, so something between the
// two is not jumped over.
void Instance::launchFrom(double px, double py) {
  launchPending_ = true;
  launchX_ = px;
  launchY_ = py;
}

// Adds to the count of the type and of all its ancestors, so asking for a base type includes the
// derived ones without a walk. Raising membership makes the answers cached by first() stale. The
// counts belong to the room the instance was created in.
void Instance::countLive(int delta) {
  if (!tables_) return;
  ++tables_->membership;
  std::vector<int>& counts = tables_->live;
  for (const ObjectType* t = type_; t; t = t->parent()) {
    auto k = static_cast<std::size_t>(t->index());
    if (k >= counts.size()) counts.resize(k + 1, 0);
    counts[k] += delta;
  }
}

// Marks the instance; purge() frees it later, so pointers to it hold until then. One already taken
// out of play has left the counts and must not be subtracted twice. The collision mark lets the
// rest of that phase still meet it as a partner, so the other side's handler runs too.
void Instance::destroy() {
  if (destroyed_) return;
  if (!outOfPlay_) countLive(-1);
  destroyed_ = true;
  destroyedInCollisions_ = engine_ && engine_->inCollisionPhase_;
}

// Without a sprite the bare shape stands in, so an instance that draws nothing can still collide.
Instance::Shape Instance::shapeAt(double px, double py) const {
  return sprite_.valid() ? shapeOf(sprite_, image_, px, py) : bareShapeAt(px, py);
}

Instance::Shape Instance::bareShapeAt(double px, double py) const { return shapeOf(bareShape_, 0, px, py); }

// Scales the image's mask rectangle about the origin, turns it and moves it to (px, py). With no
// sprite, an empty mask or a scale of 0 the shape is not present, and nothing overlaps it.
Instance::Shape Instance::shapeOf(SpriteId sprite, double image, double px, double py) const {
  Shape s;
  if (!sprite.valid() || !engine_) return s;
  const SpriteDef& def = engine_->sprites().get(sprite);
  // Positions past the end wrap: with 4 images, 5.2 uses mask 1. C++ keeps the sign in %, so -1
  // stays -1 and the next line lifts it to 3.
  int img = def.imageCount > 0 ? static_cast<int>(std::floor(image + kImageEpsilon)) % def.imageCount : 0;
  if (img < 0) img += def.imageCount;
  const MaskRect& m = def.mask(img);
  if (m.empty() || xscale == 0 || yscale == 0) return s;
  s.present = true;
  // Corners run round the rectangle: top left, top right, bottom right, bottom left. The edge
  // tests take neighbours in this order as edges, so it must not change.
  double lx[4] = {m.left * xscale, m.right * xscale, m.right * xscale, m.left * xscale};
  double ly[4] = {m.top * yscale, m.top * yscale, m.bottom * yscale, m.bottom * yscale};
  double a = angle;
  // fmod leaves [0, 360) as it is; it is dear enough to spare in the usual case.
  if (!(a >= 0 && a < 360.0)) {
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
  }
  // A negative scale swaps the sides, hence min and max. A mask from -10 to 6 with xscale -1
  // covers px - 6 to px + 10.
  if (a == 0) {
    s.box = RectF{px + std::min(lx[0], lx[1]), py + std::min(ly[0], ly[2]), px + std::max(lx[0], lx[1]),
                  py + std::max(ly[0], ly[2])};
    return s;
  }
  s.rotated = true;
  double rad = a * 3.14159265358979323846 / 180.0;
  double c = std::cos(rad), sn = std::sin(rad);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int i = 0; i < 4; ++i) {
    // Counter-clockwise on a screen whose y grows downward.
    double rx = px + lx[i] * c + ly[i] * sn;
    // At 90 degrees the corner (10, 0) lands at (0, -10) from the position, which is up the
    // screen.
    double ry = py - lx[i] * sn + ly[i] * c;
    s.quad[static_cast<std::size_t>(2 * i)] = rx;
    s.quad[static_cast<std::size_t>(2 * i + 1)] = ry;
    minX = std::min(minX, rx);
    maxX = std::max(maxX, rx);
    minY = std::min(minY, ry);
    maxY = std::max(maxY, ry);
  }
  // For a turned shape the box just encloses the quad; overlap() uses it as a quick first test.
  s.box = RectF{minX, minY, maxX, maxY};
  return s;
}

void Instance::drawSelf(Draw& d) const {
  if (!sprite_.valid()) return;
  d.sprite(sprite_, image_, x, y, xscale, yscale, angle, tint, alpha);
}

// ---------------------------------------------------------------- engine

Engine::Engine() : audio_(sounds_) {
  random_.setDeterministic(1);
  display_.room.dest = RectF{0, 0, kWindowWidth, kWindowHeight};
  display_.gui.dest = RectF{0, 0, kWindowWidth, kWindowHeight};
  // The screen layer maps the window onto itself. drawPhase() sets the rectangles of the other two
  // layers again each frame, but not these.
  display_.screen.source = RectF{0, 0, kWindowWidth, kWindowHeight};
  display_.screen.dest = RectF{0, 0, kWindowWidth, kWindowHeight};
}

Engine::~Engine() = default;

// kept_ and backgrounds_ run parallel to rooms_ and must grow with it. The id is the position in
// the list, so the order of adding decides where the game starts (room 0) and what gotoNextRoom()
// means.
RoomId Engine::addRoom(RoomDef def) {
  rooms_.push_back(std::move(def));
  kept_.push_back(rooms_.back().kept);
  backgrounds_.push_back(SpriteId::none());
  return RoomId(static_cast<int>(rooms_.size()) - 1);
}

// Throws on an id outside the list, unlike the setters below, which ignore one.
RoomDef& Engine::roomDef(RoomId id) { return rooms_.at(static_cast<std::size_t>(id.index())); }

RoomId Engine::findRoom(std::string_view name) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i)
    if (rooms_[i].name == name) return RoomId(static_cast<int>(i));
  return RoomId::none();
}

const std::string& Engine::roomName() const {
  static const std::string kNone = "none";
  if (!current_.valid()) return kNone;
  return rooms_[static_cast<std::size_t>(current_.index())].name;
}

int Engine::roomWidth() const {
  return current_.valid() ? rooms_[static_cast<std::size_t>(current_.index())].width : kWindowWidth;
}

int Engine::roomHeight() const {
  return current_.valid() ? rooms_[static_cast<std::size_t>(current_.index())].height : kWindowHeight;
}

// Leaves a request that applyPending() carries out at the end of the frame, so the room never
// changes under a running phase. A later request in the same frame replaces it; a bad id leaves an
// earlier request standing.
void Engine::gotoRoom(RoomId id) {
  if (!id.valid() || id.index() >= roomCount()) return;
  pending_ = Pending{Pending::Kind::Goto, id};
}

// Does nothing in the last room; it does not wrap round to the first.
void Engine::gotoNextRoom() {
  if (!current_.valid() || current_.index() + 1 >= roomCount()) return;
  pending_ = Pending{Pending::Kind::Goto, RoomId(current_.index() + 1)};
}

void Engine::restartRoom() { pending_ = Pending{Pending::Kind::Restart, current_}; }

void Engine::restartGame() { pending_ = Pending{Pending::Kind::RestartGame, RoomId(0)}; }

// Changes the running copy of the flag. The definition keeps its own value, from which a game
// restart sets it again.
void Engine::setRoomKept(RoomId id, bool kept) {
  if (!id.valid() || id.index() >= roomCount()) return;
  kept_[static_cast<std::size_t>(id.index())] = kept;
}

bool Engine::roomKept(RoomId id) const {
  if (!id.valid() || id.index() >= roomCount()) return false;
  return kept_[static_cast<std::size_t>(id.index())];
}

// The current room does not count as stored: enterRoom() takes its state out of the store.
bool Engine::roomStored(RoomId id) const { return id.valid() && stored_.count(id.index()) > 0; }

void Engine::setRoomBackground(RoomId id, SpriteId background) {
  if (!id.valid() || id.index() >= roomCount()) return;
  backgrounds_[static_cast<std::size_t>(id.index())] = background;
}

// A background set at run time wins over the definition's; setting an invalid one brings the
// definition's back.
SpriteId Engine::roomBackground(RoomId id) const {
  if (!id.valid() || id.index() >= roomCount()) return SpriteId::none();
  SpriteId set = backgrounds_[static_cast<std::size_t>(id.index())];
  return set.valid() ? set : rooms_[static_cast<std::size_t>(id.index())].background;
}

View& Engine::view() { return state_.view; }

void Engine::setGuiSize(double w, double h) {
  state_.guiW = w;
  state_.guiH = h;
}

double Engine::guiWidth() const { return state_.guiW; }
double Engine::guiHeight() const { return state_.guiH; }
std::vector<VirtualKey>& Engine::virtualKeys() { return state_.vkeys; }
std::optional<Stick>& Engine::stick() { return state_.stick; }

void Engine::start() {
  if (rooms_.empty()) return;
  enterRoom(RoomId(0));
}

// Either takes up a stored state just as it was left, with no creation code run, or builds the
// room afresh from its definition.
void Engine::enterRoom(RoomId id) {
  current_ = id;
  auto it = stored_.find(id.index());
  if (it != stored_.end()) {
    bool resume = kept_[static_cast<std::size_t>(id.index())];
    // The stored entry goes in both cases. If the room's kept flag was cleared while the player
    // was elsewhere, the old state is dropped here and the room is built anew.
    RoomState stored = std::move(it->second);
    stored_.erase(it);
    if (resume) {
      state_ = std::move(stored);
      return;
    }
  }
  const RoomDef& def = rooms_[static_cast<std::size_t>(id.index())];
  // Must come before the first create(), which hands each instance the tables of the state it
  // finds here.
  state_ = RoomState{};
  state_.view.w = def.viewW;
  state_.view.h = def.viewH;
  state_.guiW = def.viewW;
  state_.guiH = def.viewH;
  // Copy: creation code may add rooms' data but must not invalidate what we walk.
  std::vector<PlacedInstance> placed = def.placed;
  std::function<void(Engine&)> code = def.creationCode;
  for (const PlacedInstance& p : placed) {
    if (!p.type) continue;
    // create() has already run onCreate() when the placement's own code gets the instance, so that
    // code can override what onCreate() set.
    Instance& inst = create(*p.type, p.x, p.y);
    if (p.creationCode) p.creationCode(inst);
  }
  // Comes last, when all placed instances exist.
  if (code) code(*this);
}

// Purges first, so that a stored room holds no instances already marked as destroyed.
void Engine::leaveRoom() {
  if (!current_.valid()) return;
  purge();
  if (kept_[static_cast<std::size_t>(current_.index())]) {
    stored_[current_.index()] = std::move(state_);
  }
  // Needed after the move as well: liveCount() reads state_.tables unchecked, so a moved-from
  // state must not remain.
  state_ = RoomState{};
}

void Engine::applyPending() {
  Pending p = pending_;
  // Cleared before acting, so a room change asked for by creation code or the restart hook is kept
  // for the end of the next frame.
  pending_ = Pending{};
  switch (p.kind) {
    case Pending::Kind::None:
      return;
    case Pending::Kind::Goto:
      leaveRoom();
      enterRoom(p.target);
      return;
    case Pending::Kind::Restart:
      // Skips leaveRoom(), which would store a kept room, and erases any stored copy, so
      // enterRoom() has to build it afresh.
      stored_.erase(current_.index());
      state_ = RoomState{};
      enterRoom(current_);
      return;
    case Pending::Kind::RestartGame:
      audio_.stopAll();
      stored_.clear();
      state_ = RoomState{};
      for (std::size_t i = 0; i < rooms_.size(); ++i) {
        kept_[i] = rooms_[i].kept;
        backgrounds_[i] = SpriteId::none();
      }
      // The hook runs with the old instances gone and room 0 not yet built, so the creation code
      // sees what it reset. Instances it creates would be lost, as enterRoom() starts a new state.
      if (restartHook_) restartHook_(*this);
      enterRoom(RoomId(0));
      return;
  }
}

// Everything an instance needs is set before onCreate(), which may itself create more. Instances
// are held by pointer, so the returned reference survives growth of the list and holds until the
// instance is purged.
Instance& Engine::create(const ObjectType& type, double px, double py) {
  std::unique_ptr<Instance> inst = type.make();
  inst->type_ = &type;
  inst->engine_ = this;
  inst->id_ = InstanceId(nextId_++);
  inst->x = px;
  inst->y = py;
  // frame() compares this with its own number, so a new instance gets no begin step, timers, key
  // presses or step in the frame of its birth.
  inst->bornFrame_ = frame_;
  // The animation phase comes after collisions: without this it would move on before the first draw.
  if (inCollisionPhase_) inst->holdImageFrame_ = frame_;
  inst->tables_ = state_.tables.get();
  inst->countLive(+1);
  Instance& ref = *inst;
  state_.instances.push_back(std::move(inst));
  ref.onCreate();
  return ref;
}

// Searches the current room alone, and an instance no longer live gives null. An id can thus be
// kept across frames, where a pointer would dangle after purge().
Instance* Engine::find(InstanceId id) const {
  if (!id.valid()) return nullptr;
  for (const auto& i : state_.instances)
    if (i->id_ == id) return i->live() ? i.get() : nullptr;
  return nullptr;
}

int Engine::liveCount(const ObjectType& type) const {
  const std::vector<int>& counts = state_.tables->live;
  auto k = static_cast<std::size_t>(type.index());
  // An index past the table means that nothing of this type has been created in this room yet.
  return k < counts.size() ? counts[k] : 0;
}

bool Engine::exists(const ObjectType& type) const { return liveCount(type) > 0; }

int Engine::count(const ObjectType& type) const { return liveCount(type); }

Instance* Engine::first(const ObjectType& type) const {
  if (liveCount(type) == 0) return nullptr;
  TypeTables& t = *state_.tables;
  auto k = static_cast<std::size_t>(type.index());
  if (k >= t.first.size()) t.first.resize(k + 1);
  TypeTables::First& f = t.first[k];
  // The cached answer, the earliest live instance in list order, holds until membership changes.
  // Create, destroy and taking out of play all raise it, so a purged instance is not handed out
  // from here.
  if (f.stamp == t.membership) return f.instance;
  f.stamp = t.membership;
  f.instance = nullptr;
  for (const auto& i : state_.instances)
    if (i->live() && i->is(type)) {
      f.instance = i.get();
      break;
    }
  return f.instance;
}

// A snapshot: the caller can create and destroy while walking it, but entries destroyed meanwhile
// stay in it.
std::vector<Instance*> Engine::all(const ObjectType& type) const {
  std::vector<Instance*> out;
  if (liveCount(type) == 0) return out;
  for (const auto& i : state_.instances)
    if (i->live() && i->is(type)) out.push_back(i.get());
  return out;
}

std::vector<Instance*> Engine::instances() const {
  std::vector<Instance*> out;
  for (const auto& i : state_.instances)
    if (i->live()) out.push_back(i.get());
  return out;
}

// Measures between positions, not shapes, and compares squares to spare the root. On a tie the
// earlier in the list wins. An instance asking for its own type from its own position finds
// itself.
Instance* Engine::nearest(double px, double py, const ObjectType& type) const {
  if (liveCount(type) == 0) return nullptr;
  Instance* best = nullptr;
  double bestD = 0;
  for (const auto& i : state_.instances) {
    if (!i->live() || !i->is(type)) continue;
    double d = (i->x - px) * (i->x - px) + (i->y - py) * (i->y - py);
    if (!best || d < bestD) {
      best = i.get();
      bestD = d;
    }
  }
  return best;
}

void Engine::destroyAll(const ObjectType& type) {
  if (liveCount(type) == 0) return;
  for (const auto& i : state_.instances)
    if (i->live() && i->is(type)) i->destroy();
}

// Removes instances from the counts but not from the list, as purge() drops just the destroyed
// ones. Those already uncounted are passed over.
void Engine::takeOutOfPlay(const ObjectType& type) {
  for (const auto& i : state_.instances)
    if (!i->destroyed_ && !i->outOfPlay_ && i->is(type)) {
      i->countLive(-1);
      i->outOfPlay_ = true;
    }
}

namespace {

// Gives the span the shape covers along the axis (ax, ay). The axis is not brought to length 1, so
// spans compare only with others on the same axis. For a plain box the corners are read from its
// sides in the same order as in a quad.
void project(const Instance::Shape& s, double ax, double ay, double& lo, double& hi) {
  lo = 1e300;
  hi = -1e300;
  for (int i = 0; i < 4; ++i) {
    double px, py;
    if (s.rotated) {
      px = s.quad[static_cast<std::size_t>(2 * i)];
      py = s.quad[static_cast<std::size_t>(2 * i + 1)];
    } else {
      px = (i == 0 || i == 3) ? s.box.left : s.box.right;
      py = (i < 2) ? s.box.top : s.box.bottom;
    }
    double p = px * ax + py * ay;
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
}

// Separating axis test: two convex shapes are apart if some edge normal shows a space between
// their spans. Two neighbouring edges are enough, as the other two run parallel to them. The
// caller tests the edges of both shapes.
bool separatedOnEdges(const Instance::Shape& a, const Instance::Shape& b, const Instance::Shape& edges) {
  for (int e = 0; e < 2; ++e) {
    double ex, ey;
    if (edges.rotated) {
      ex = edges.quad[static_cast<std::size_t>(2 * (e + 1))] - edges.quad[static_cast<std::size_t>(2 * e)];
      ey = edges.quad[static_cast<std::size_t>(2 * (e + 1) + 1)] - edges.quad[static_cast<std::size_t>(2 * e + 1)];
    } else {
      ex = e == 0 ? 1 : 0;
      ey = e == 0 ? 0 : 1;
    }
    double nx = -ey, ny = ex;
    double alo, ahi, blo, bhi;
    project(a, nx, ny, alo, ahi);
    project(b, nx, ny, blo, bhi);
    // Shapes that only share an edge do not touch.
    double eps = 1e-9 * std::max(1.0, std::fabs(nx) + std::fabs(ny));
    if (ahi <= blo + eps || bhi <= alo + eps) return true;
  }
  return false;
}

// The times t, as an open span, at which `a` moved on by t * (dx, dy) overlaps
// `b`. Both are convex and only moved, never turned, so they overlap exactly
// while every axis that could part them sees them overlap. False when never.
bool overlapSpan(const Instance::Shape& a, double dx, double dy, const Instance::Shape& b, double& from, double& to) {
  if (!a.present || !b.present) return false;
  const bool turned = a.rotated || b.rotated;
  // Room for four axes of two numbers each: two from either shape.
  std::array<double, 8> axes{};
  int count = 0;
  auto addAxes = [&](const Instance::Shape& s) {
    for (int e = 0; e < 2; ++e) {
      double ex = e == 0 ? 1 : 0, ey = e == 0 ? 0 : 1;
      if (s.rotated) {
        ex = s.quad[static_cast<std::size_t>(2 * (e + 1))] - s.quad[static_cast<std::size_t>(2 * e)];
        ey = s.quad[static_cast<std::size_t>(2 * (e + 1) + 1)] - s.quad[static_cast<std::size_t>(2 * e + 1)];
      }
      axes[static_cast<std::size_t>(2 * count)] = -ey;
      axes[static_cast<std::size_t>(2 * count + 1)] = ex;
      ++count;
    }
  };
  addAxes(a);
  // Two plain boxes share the same axes, so the second pair would add nothing.
  if (turned) addAxes(b);
  // Starts with all of time and is narrowed axis by axis. Two shapes that overlap and move in step
  // keep the endless span.
  from = -std::numeric_limits<double>::infinity();
  to = std::numeric_limits<double>::infinity();
  for (int k = 0; k < count; ++k) {
    const double nx = axes[static_cast<std::size_t>(2 * k)], ny = axes[static_cast<std::size_t>(2 * k + 1)];
    double alo, ahi, blo, bhi;
    project(a, nx, ny, alo, ahi);
    project(b, nx, ny, blo, bhi);
    // The same margins as the test at rest: shapes that only share an edge do not touch.
    const double eps = turned ? 1e-9 * std::max(1.0, std::fabs(nx) + std::fabs(ny)) : 0;
    const double v = dx * nx + dy * ny;
    // With a on 0 to 10, b on 50 to 60 and v = 100, enter is 40 and leave 60, so they overlap from
    // t = 0.4 to 0.6.
    const double enter = blo + eps - ahi;  // v * t must exceed this
    const double leave = bhi - alo - eps;  // and stay below this
    // No movement along this axis: the spans overlap at all times, and the axis sets no limit, or
    // at none.
    if (v == 0) {
      if (!(enter < 0 && 0 < leave)) return false;
      continue;
    }
    // Dividing by a negative v turns the inequalities round, so the bounds change places. With a
    // on 100 to 110, b on 50 to 60 and v = -100, enter is -60 and leave -40, which again gives 0.4
    // to 0.6.
    const double t0 = (v > 0 ? enter : leave) / v, t1 = (v > 0 ? leave : enter) / v;
    from = std::max(from, t0);
    to = std::min(to, t1);
    if (!(from < to)) return false;
  }
  return from < to;
}

// Where, within [w0, w1] of the way, a meeting over the span (from, to) begins,
// and a point a pixel into it (or halfway through a shorter overlap) at which
// the two overlap for certain. `pixel` is one pixel as a part of the way.
bool meetingIn(double from, double to, double w0, double w1, double pixel, double& at, double& inside) {
  const double lo = std::max(from, w0), hi = std::min(to, w1);
  if (!(lo < hi)) return false;
  at = lo;
  // On a way of 100 pixels a span of 0.4 to 0.6 gives 0.41, and one of 0.4 to 0.41 gives the
  // middle, 0.405. If they already overlap when the window opens, its start will do.
  inside = from < w0 ? w0 : std::min(lo + pixel, (lo + hi) / 2);
  return true;
}

}  // namespace

// The strict box test comes first and settles most of the work cheaply; for two unturned shapes it
// is the whole answer. A turned one needs the edges of both, since either may hold the axis that
// parts them.
bool Engine::overlap(const Instance::Shape& a, const Instance::Shape& b) const {
  if (!a.present || !b.present) return false;
  if (!(a.box.left < b.box.right && b.box.left < a.box.right && a.box.top < b.box.bottom &&
        b.box.top < a.box.bottom))
    return false;
  if (!a.rotated && !b.rotated) return true;
  return !separatedOnEdges(a, b, a) && !separatedOnEdges(a, b, b);
}

// Asks what self would meet if it stood at (px, py), with the others where they are. Nothing is
// moved.
Instance* Engine::placeMeeting(const Instance& self, double px, double py, const ObjectType& type) const {
  if (liveCount(type) == 0) return nullptr;
  return shapeMeeting(self, self.shapeAt(px, py), type);
}

// The first match in list order is returned, not the nearest. self serves to leave the asker out;
// the shape can be any.
Instance* Engine::shapeMeeting(const Instance& self, const Instance::Shape& s, const ObjectType& type) const {
  if (!s.present || liveCount(type) == 0) return nullptr;
  for (const auto& i : state_.instances) {
    if (i.get() == &self || !i->live() || !i->is(type)) continue;
    if (overlap(s, i->shape())) return i.get();
  }
  return nullptr;
}

bool Engine::touching(const Instance& a, const Instance& b) const { return overlap(a.shape(), b.shape()); }

// Distance between the enclosing boxes, 0 if they touch or overlap: 3 apart across and 4 down
// gives 5. Turned shapes are measured by their boxes, so the result can be less than the true
// distance. An instance without a shape counts as a point.
double Engine::gap(const Instance& a, const Instance& b) const {
  Instance::Shape sa = a.shape(), sb = b.shape();
  RectF ra = sa.present ? sa.box : RectF{a.x, a.y, a.x, a.y};
  RectF rb = sb.present ? sb.box : RectF{b.x, b.y, b.x, b.y};
  double dx = std::max(0.0, std::max(ra.left - rb.right, rb.left - ra.right));
  double dy = std::max(0.0, std::max(ra.top - rb.bottom, rb.top - ra.bottom));
  return std::sqrt(dx * dx + dy * dy);
}

bool Engine::pointIn(const Instance& inst, double px, double py) const {
  Instance::Shape s = inst.shape();
  if (!s.present) return false;
  if (!s.rotated) return s.box.contains(px, py);
  // Inside a convex quad: the same side of every edge.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    double x1 = s.quad[static_cast<std::size_t>(2 * i)], y1 = s.quad[static_cast<std::size_t>(2 * i + 1)];
    double x2 = s.quad[static_cast<std::size_t>(2 * ((i + 1) % 4))];
    double y2 = s.quad[static_cast<std::size_t>(2 * ((i + 1) % 4) + 1)];
    double cross = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1);
    int sg = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // A point exactly on the line of an edge counts as outside.
    if (sg == 0) return false;
    // The first edge sets the side to match. Either sign will do, because a mirrored scale
    // reverses the way the corners run.
    if (sign == 0) sign = sg;
    else if (sg != sign) return false;
  }
  return true;
}

// Maps the window position through the port into the view. With a port 1280 wide from 0 and a view
// 640 wide at 100, the mouse at 320 is at 100 + 320 * 640 / 1280 = 260. An empty port divides by 1
// instead of 0.
double Engine::mouseRoomX() const {
  const View& v = state_.view;
  double pw = v.port.width() > 0 ? v.port.width() : 1;
  return v.x + (input_.mouseWindowX() - v.port.left) * v.w / pw;
}

double Engine::mouseRoomY() const {
  const View& v = state_.view;
  double ph = v.port.height() > 0 ? v.port.height() : 1;
  return v.y + (input_.mouseWindowY() - v.port.top) * v.h / ph;
}

bool Engine::mouseOver(const Instance& inst) const { return pointIn(inst, mouseRoomX(), mouseRoomY()); }

// Belongs to the room's state and is no instance: it collides with nothing. One made in a step is
// first drawn at age 1, since animationPhase() ages it before the drawing.
void Engine::explosion(double px, double py, double size, Color color) {
  state_.explosions.push_back(Explosion{px, py, size, color, 0});
}

const std::vector<Explosion>& Engine::explosions() const { return state_.explosions; }

// Shifts the indices of those that remain, in unchanged order, and frees the rest. It must
// therefore not run while a phase walks the list or sweeps_ still holds indices into it.
void Engine::purge() {
  auto& v = state_.instances;
  v.erase(std::remove_if(v.begin(), v.end(), [](const std::unique_ptr<Instance>& i) { return i->destroyed_; }),
          v.end());
}

void Engine::applyViewFollow() {
  View& v = state_.view;
  Instance* target = nullptr;
  // The followed instance goes first; once it is gone the view falls back to the first of the
  // followed type. With neither, the view stays put.
  if (v.followInstance.valid()) target = find(v.followInstance);
  if (!target && v.followType) target = first(*v.followType);
  if (!target) return;
  v.x = target->x - v.w / 2;
  v.y = target->y - v.h / 2;
  if (!v.clampToRoom) return;
  if (v.x < 0) v.x = 0;
  if (v.y < 0) v.y = 0;
  // In a room 2000 wide, a view of 640 following x = 1900 would start at 1580 and is held at 1360.
  // The right and bottom edges are applied last, so they win when the room is smaller than the
  // view.
  if (v.x + v.w > roomWidth()) v.x = roomWidth() - v.w;
  if (v.y + v.h > roomHeight()) v.y = roomHeight() - v.h;
}

// Builds display_ anew from the room's state. The view follows its target first, since the room
// layer's source rectangle is taken from it.
void Engine::drawPhase() {
  applyViewFollow();
  display_.reset();
  const RoomDef* def = current_.valid() ? &rooms_[static_cast<std::size_t>(current_.index())] : nullptr;
  display_.clear = def ? def->backgroundColor : kBlack;
  const View& v = state_.view;
  display_.room.source = RectF{v.x, v.y, v.x + v.w, v.y + v.h};
  display_.room.dest = v.port;
  display_.gui.source = RectF{0, 0, state_.guiW, state_.guiH};
  display_.gui.dest = RectF{0, 0, kWindowWidth, kWindowHeight};

  draw_.setLayer(&display_.room);
  SpriteId bg = roomBackground(current_);
  if (bg.valid() && def) {
    const SpriteDef& s = sprites_.get(bg);
    double sx = s.width > 0 ? static_cast<double>(def->width) / s.width : 1;
    double sy = s.height > 0 ? static_cast<double>(def->height) / s.height : 1;
    // Stretches the image over the whole room. Sprites are placed by their origin, so it is drawn
    // at the scaled origin to bring its top left corner to (0, 0).
    draw_.sprite(bg, 0, s.originX * sx, s.originY * sy, sx, sy);
  }

  std::vector<Instance*>& order = drawOrder_;
  order.clear();
  for (const auto& i : state_.instances)
    if (i->live() && i->visible) order.push_back(i.get());
  // Greater depth is drawn earlier and ends up behind. At equal depth the later in the list is
  // drawn on top.
  auto further = [](const Instance* a, const Instance* b) { return a->depth > b->depth; };
  // Both sorts are stable, so they give the same order; a room of a few dozen
  // instances, nearly in order already, is cheaper by insertion.
  if (order.size() <= 64) {
    for (std::size_t k = 1; k < order.size(); ++k) {
      Instance* moving = order[k];
      std::size_t j = k;
      for (; j > 0 && further(moving, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = moving;
    }
  } else {
    std::stable_sort(order.begin(), order.end(), further);
  }
  // The order was fixed beforehand, so an instance created by onDraw() waits for the next frame;
  // one destroyed by it is passed over.
  for (Instance* i : order)
    if (i->live()) i->onDraw(draw_);

  for (const Explosion& e : state_.explosions) {
    // t runs from 0 towards 1 over the explosion's life: the circle grows quickly at first, then
    // slower, while it fades. For size 1 the base is 30, so at t = 0.25 the radius is 30 * (0.35 +
    // 0.65 * 0.5) = 20.25 and the opacity factor 0.75.
    double t = static_cast<double>(e.age) / Explosion::kLife;
    double base = 14 + 16 * e.size;
    double r = base * (0.35 + 0.65 * std::sqrt(t));
    double a = 1.0 - t;
    draw_.circle(e.x, e.y, r, e.color, 0.55 * a);
    draw_.circle(e.x, e.y, r * 0.6, Color(255, 255, 230), 0.8 * a);
    for (int k = 0; k < 8; ++k) {
      // Eight sparks an eighth of a turn apart; adding the size turns the ring differently for
      // explosions of different sizes.
      double ang = k * 0.785398 + e.size;
      double d = r * (0.7 + 0.5 * t);
      draw_.circle(e.x + std::cos(ang) * d, e.y + std::sin(ang) * d, base * 0.18 * (1 - t) + 1, e.color, a);
    }
  }

  draw_.setLayer(&display_.gui);
  for (Instance* i : order)
    if (i->live()) i->onDrawGui(draw_);

  draw_.setLayer(&display_.screen);
  if (ads_.showing()) {
    // Looked up when a card first shows and then kept; while the font is not found, each drawing
    // tries again.
    if (!cardFont_.valid()) cardFont_ = fonts_.find("font0");
    ads_.drawCard(draw_, cardFont_);
  }
  draw_.setLayer(nullptr);
}

// Slots go by list index and hold as long as their stamp matches, so raising shapeStamp_ drops all
// cached shapes at once.
const Instance::Shape& Engine::cachedShape(std::size_t k) {
  ShapeSlot& slot = shapes_[k];
  if (slot.stamp != shapeStamp_) {
    slot.shape = state_.instances[k]->shape();
    slot.stamp = shapeStamp_;
  }
  return slot.shape;
}

// Collects the instances of a type once per phase, however many handlers name it. Slots are reused
// from phase to phase to keep their storage. What can change during the phase is left for
// collisionPhase() to check.
const std::vector<std::uint32_t>& Engine::partners(const ObjectType& other, std::size_t n) {
  for (std::size_t k = 0; k < partnersUsed_; ++k)
    if (partners_[k].type == &other) return partners_[k].indices;
  if (partnersUsed_ == partners_.size()) partners_.emplace_back();
  PartnerList& p = partners_[partnersUsed_++];
  p.type = &other;
  p.indices.clear();
  const auto& list = state_.instances;
  for (std::size_t b = 0; b < n; ++b) {
    const Instance* B = list[b].get();
    // Both marks are for good: such an instance is never a partner again this phase.
    if (B->outOfPlay_ || (B->destroyed_ && !B->destroyedInCollisions_)) continue;
    if (B->is(other)) p.indices.push_back(static_cast<std::uint32_t>(b));
  }
  return p.indices;
}

// Tells whether a meeting of the two types would run a handler on either side, so that a sweep is
// not stopped by things it has nothing to do with. Answers are kept in a square table: 0 unknown,
// 1 no, 2 yes.
bool Engine::related(const ObjectType& a, const ObjectType& b) {
  // Declared first: declaring may add handlers, which starts the table over.
  a.handlers();
  b.handlers();
  if (relatedChanges_ != ObjectType::handlerChanges()) {
    related_.clear();
    relatedSide_ = 0;
    relatedChanges_ = ObjectType::handlerChanges();
  }
  const auto need = static_cast<std::size_t>(std::max(a.index(), b.index())) + 1;
  if (need > relatedSide_) {
    // The side is part of each subscript, so growing moves every entry and the table starts blank.
    // Doubling keeps this rare.
    relatedSide_ = std::max(need, 2 * relatedSide_);
    related_.assign(relatedSide_ * relatedSide_, 0);
  }
  std::uint8_t& known = related_[static_cast<std::size_t>(a.index()) * relatedSide_ + static_cast<std::size_t>(b.index())];
  if (known == 0) {
    auto names = [](const ObjectType& self, const ObjectType& other) {
      for (const ObjectType::Handler& h : self.handlers())
        if (other.isA(*h.other)) return true;
      return false;
    };
    known = names(a, b) || names(b, a) ? 2 : 1;
  }
  return known == 2;
}

// Keeps fast movers from jumping over what they should hit: each sweep that meets a related
// instance is set back to the meeting point, where collisionPhase() then finds the overlap. Time
// runs from 0 at the start of the way to 1 at its end.
void Engine::meetAlongTheWay() {
  auto& list = state_.instances;
  const std::size_t n = list.size();
  sweepStarts_.resize(sweeps_.size());
  for (std::size_t k = 0; k < sweeps_.size(); ++k)
    sweepStarts_[k] = list[sweeps_[k].index]->shapeAt(sweeps_[k].fromX, sweeps_[k].fromY);
  // -1 means the instance is not sweeping; it is then taken to rest where the motion phase left
  // it.
  auto sweepOf = [this](std::size_t index) -> std::ptrdiff_t {
    for (std::size_t q = 0; q < sweeps_.size(); ++q)
      if (sweeps_[q].index == index) return static_cast<std::ptrdiff_t>(q);
    return -1;
  };
  auto pixelOf = [](double dx, double dy) {
    // On a way of 50 pixels one pixel is 0.02. With no movement between the two the value is 1,
    // and meetingIn() then settles for half the overlap at most.
    const double length = std::hypot(dx, dy);
    return length > 0 ? 1 / length : 1.0;
  };
  // One meeting at a time, the earliest of all first: what has met something
  // stops there, and those still on their way may run into it where it stopped.
  for (;;) {
    double bestAt = std::numeric_limits<double>::infinity(), bestInside = 0;
    std::ptrdiff_t bestSweep = -1, bestOther = -1;
    for (std::size_t k = 0; k < sweeps_.size(); ++k) {
      const Sweep& s = sweeps_[k];
      const Instance* A = list[s.index].get();
      if (s.met || !A->live() || !sweepStarts_[k].present) continue;
      for (std::size_t b = 0; b < n; ++b) {
        const Instance* B = list[b].get();
        if (B == A || !B->live() || !related(A->type(), B->type())) continue;
        const std::ptrdiff_t q = sweepOf(b);
        double from, to, at, inside;
        auto consider = [&](double w0, double w1, double pixel) {
          // Strictly earlier, so of two meetings at the same moment the first found stands.
          if (meetingIn(from, to, w0, w1, pixel, at, inside) && at < bestAt) {
            bestAt = at;
            bestInside = inside;
            bestSweep = static_cast<std::ptrdiff_t>(k);
            bestOther = q;
          }
        };
        if (q < 0) {
          if (overlapSpan(sweepStarts_[k], s.dx, s.dy, cachedShape(b), from, to)) consider(0, 1, pixelOf(s.dx, s.dy));
          continue;
        }
        const Sweep& o = sweeps_[static_cast<std::size_t>(q)];
        const double stop = o.met ? o.stopAt : 1;
        // Both on their way: one against the other at rest, by their difference.
        const double rx = s.dx - o.dx, ry = s.dy - o.dy;
        if (overlapSpan(sweepStarts_[k], rx, ry, sweepStarts_[static_cast<std::size_t>(q)], from, to))
          consider(0, stop, pixelOf(rx, ry));
        if (stop < 1) {
          // The other has stopped: this one flies on at it.
          const Instance::Shape stopped = B->shapeAt(o.fromX + stop * o.dx, o.fromY + stop * o.dy);
          if (overlapSpan(sweepStarts_[k], s.dx, s.dy, stopped, from, to)) consider(stop, 1, pixelOf(s.dx, s.dy));
        }
      }
    }
    // Each round marks at least one sweep as met, and met ones start no further search, so there
    // are at most as many meetings as sweeps.
    if (bestSweep < 0) break;
    Sweep& s = sweeps_[static_cast<std::size_t>(bestSweep)];
    s.met = true;
    // The point a little inside, not the first contact: at mere contact overlap() would still say
    // no and no handler would run.
    s.stopAt = bestInside;
    // The other stops at the same moment, unless an earlier meeting has already stopped it.
    if (bestOther >= 0 && !sweeps_[static_cast<std::size_t>(bestOther)].met) {
      sweeps_[static_cast<std::size_t>(bestOther)].met = true;
      sweeps_[static_cast<std::size_t>(bestOther)].stopAt = bestInside;
    }
  }
  for (const Sweep& s : sweeps_) {
    if (!s.met) continue;
    Instance* A = list[s.index].get();
    A->x = s.fromX + s.stopAt * s.dx;
    A->y = s.fromY + s.stopAt * s.dy;
  }
  // Instances were moved back, so shapes cached during the search no longer hold.
  ++shapeStamp_;
}

// An instance still exactly where its meeting put it goes on to the end of its way. The same sum
// is worked out again, so the exact comparison holds unless a handler moved the instance, and then
// the handler's position stands.
void Engine::landSurvivors() {
  auto& list = state_.instances;
  for (const Sweep& s : sweeps_) {
    if (!s.met) continue;
    Instance* A = list[s.index].get();
    // What it met let it be (a blast bursting on a thrown projectile): it goes on to where it was going.
    if (A->live() && A->x == s.fromX + s.stopAt * s.dx && A->y == s.fromY + s.stopAt * s.dy) {
      A->x = s.toX;
      A->y = s.toY;
    }
  }
  sweeps_.clear();
}

// Each live instance in list order runs its handlers against every partner it overlaps. A pair
// where both sides have handlers is thus handled twice, once in each one's turn. While the flag is
// set, create() and destroy() mark what they touch.
void Engine::collisionPhase() {
  inCollisionPhase_ = true;
  auto& list = state_.instances;
  // Fixed for the phase: instances created by handlers do not collide until the next frame. That
  // also keeps shapes_ from growing while references into it are in use.
  const std::size_t n = list.size();
  if (shapes_.size() < n) shapes_.resize(n);
  // Shapes are cached until a handler runs: only handlers move things in this phase.
  ++shapeStamp_;
  partnersUsed_ = 0;
  if (!sweeps_.empty()) meetAlongTheWay();
  for (std::size_t a = 0; a < n; ++a) {
    Instance* A = list[a].get();
    if (!A->live()) continue;
    const auto& handlers = A->type().handlers();
    for (const ObjectType::Handler& h : handlers) {
      // Partners of the type in room order, as the full walk would meet them.
      const std::vector<std::uint32_t>& cands = partners(*h.other, n);
      for (std::uint32_t b : cands) {
        // The previous handler may have destroyed A, which ends its turn.
        if (!A->live()) break;
        Instance* B = list[b].get();
        if (B == A || B->outOfPlay_) continue;
        if (B->destroyed_ && !B->destroyedInCollisions_) continue;
        // Fetched anew for each partner, because a handler may have moved, turned or resized A.
        const Instance::Shape& sa = cachedShape(a);
        if (!sa.present) break;
        if (!overlap(sa, cachedShape(b))) continue;
        h.fn(*A, *B);
        ++shapeStamp_;
      }
      if (!A->live()) break;
    }
  }
  if (!sweeps_.empty()) landSurvivors();
  inCollisionPhase_ = false;
}

void Engine::frame(std::span<const InputEvent> events) {
  // Raised before anything else, so instances and timers from the last frame or from room creation
  // compare as older.
  ++frame_;
  audio_.clearCalls();
  input_.beginFrame(events, state_.vkeys, state_.guiW, state_.guiH);
  input_.dropSwallowedReleases();
  // The card gets the click and the buttons are then used up, so the game beneath, which keeps
  // running, does not react to it.
  if (ads_.showing()) {
    ads_.stepCard(input_.mousePressed(MouseButton::Left));
    input_.consumeMouseButtons();
  }

  auto& list = state_.instances;
  auto born = [this](const Instance* i) { return i->bornFrame_ < frame_; };

  std::vector<AsyncReport> reports = ads_.takeDue();
  for (const AsyncReport& r : reports) {
    // Counted again for each report, so an instance created while handling one receives the next.
    std::size_t n = list.size();
    for (std::size_t k = 0; k < n; ++k)
      if (list[k]->live()) list[k]->onAsync(r);
  }

  // 1. begin step
  std::size_t n = list.size();
  // Walked by index with the count taken beforehand: handlers may create instances, which can
  // reallocate the list and would break iterators.
  for (std::size_t k = 0; k < n; ++k) {
    Instance* i = list[k].get();
    if (i->live() && born(i)) i->onBeginStep();
  }

  // 2. timers
  n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    Instance* i = list[k].get();
    if (!born(i)) continue;
    for (int t = 0; t < Instance::kTimers && i->live(); ++t) {
      auto ti = static_cast<std::size_t>(t);
      if (i->timers_[ti] <= 0 || i->timerSkipFrame_[ti] == frame_) continue;
      // Fires on reaching 0 and then rests, since 0 is skipped above; onTimer() can arm it again.
      // A timer of 3 fires at the third countdown.
      if (--i->timers_[ti] == 0) i->onTimer(t);
    }
  }
  // From here on setTimer() no longer skips a countdown, as this frame's is over.
  timersDoneFrame_ = frame_;

  // 3. key presses
  std::vector<Key>& keys = keysScratch_;
  // Handlers run over a copy, so one that changes the input state does not disturb the walk.
  keys.assign(input_.keysPressed().begin(), input_.keysPressed().end());
  if (!keys.empty()) {
    n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
      Instance* i = list[k].get();
      for (Key key : keys)
        if (i->live() && born(i)) i->onKeyPress(key);
    }
  }

  // 4. step
  n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    Instance* i = list[k].get();
    if (i->live() && born(i)) i->onStep();
  }

  // 5. motion by the built-in speeds
  sweeps_.clear();
  for (std::size_t k = 0; k < list.size(); ++k) {
    Instance* i = list[k].get();
    if (!i->live()) continue;
    // Cleared even if the instance turns out not to sweep, so an old launch point cannot stretch a
    // later frame's path.
    const bool launched = std::exchange(i->launchPending_, false);
    const double fromX = launched ? i->launchX_ : i->x, fromY = launched ? i->launchY_ : i->y;
    i->x += i->hspeed;
    i->y += i->vspeed;
    // Measured from the launch point where there is one, so a freshly launched instance sweeps
    // even with no speed of its own.
    if ((i->x != fromX || i->y != fromY) && i->sweeps())
      sweeps_.push_back(Sweep{k, fromX, fromY, i->x - fromX, i->y - fromY, i->x, i->y});
  }

  // 6. collisions
  collisionPhase();

  // 7. animation
  animationPhase();

  // 8. draw
  drawPhase();
  if (drawnHook_) drawnHook_(*this);

  // 9. the room change asked for during the frame
  purge();
  // Comes when no phase holds indices or pointers any more. The sound advances afterwards, so what
  // the new room's creation code plays is already part of this frame's mix.
  applyPending();
  audio_.advanceFrame();
}

void Engine::animationPhase() {
  auto& list = state_.instances;
  // The size is read each time round, so instances created by onAnimationEnd() are animated in
  // this same phase.
  for (std::size_t k = 0; k < list.size(); ++k) {
    Instance* i = list[k].get();
    if (!i->live() || i->holdImageFrame_ == frame_) continue;
    int count = i->imageCount();
    i->prevImage_ = i->image_;
    if (count <= 0) continue;
    i->image_ += i->imageSpeed;
    // The same tolerance as the image helpers: n images at 1/3 per frame wrap
    // after 3n frames, although 3n thirds sum to a hair below n.
    bool wrapped = false;
    while (i->image_ >= count - kImageEpsilon) {
      i->image_ -= count;
      // The previous position moves along, so onImage() works across the wrap: with 4 images, 3.8
      // plus 0.5 becomes 0.3 with a previous -0.2, and image 0 counts as just reached.
      i->prevImage_ -= count;
      wrapped = true;
    }
    while (i->image_ < -kImageEpsilon) {
      i->image_ += count;
      i->prevImage_ += count;
      wrapped = true;
    }
    // A hair below 0 is image 0, not the far end of the pose.
    if (i->image_ < 0) i->image_ = 0;
    // Called once a frame, however many times the position wrapped and in whichever direction.
    if (wrapped) i->onAnimationEnd();
  }
  auto& ex = state_.explosions;
  for (Explosion& e : ex) ++e.age;
  // Removed on reaching kLife, so the fading in drawPhase() does not go below 0.
  ex.erase(std::remove_if(ex.begin(), ex.end(), [](const Explosion& e) { return e.age >= Explosion::kLife; }),
           ex.end());
}

}  // namespace eng
