#pragma once
// The game's own 2D runtime: object types with parents, instances with the
// built-in properties, rooms (kept or fresh), and the frame loop:
//   1 begin step, 2 timers, 3 key presses, 4 step, 5 motion by the built-in
//   speeds, 6 collisions, 7 animation, 8 draw and draw over the screen,
//   9 the room change asked for during the frame (the last request wins).
// Each phase runs over the live instances in the order they came into the room.
// An instance that sweeps is first met, in the collisions, by whatever it
// crossed first along its movement, as if it had stopped there.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/types.h"

namespace eng {

class Engine;
class Instance;
class JsonObject;

// A room's live instances per type, each counted for its type and every
// parent, and the first live one of a type as last looked up, so that
// existence tests and lookups need no walk over the room.
struct TypeTables {
  std::vector<int> live;
  struct First {
    std::uint64_t stamp = 0;  // `membership` when it was looked up
    Instance* instance = nullptr;
  };
  std::vector<First> first;
  // Changes whenever an instance joins or leaves play.
  std::uint64_t membership = 1;
};

using CollisionFn = std::function<void(Instance& self, Instance& other)>;

class ObjectType {
 public:
  using Factory = std::function<std::unique_ptr<Instance>()>;

  using Declare = std::function<void(ObjectType&)>;
  // Types live for the whole program. A name may be defined once. `declare`
  // adds the collision handlers; it runs on first use, once every type exists.
  static ObjectType& define(std::string name, const ObjectType* parent, Factory make, Declare declare = {});
  static const ObjectType* find(std::string_view name);

  const std::string& name() const { return name_; }
  const ObjectType* parent() const { return parent_; }
  // Dense number in definition order, for per-type tables.
  int index() const { return index_; }
  // True for this type and every type below it.
  bool isA(const ObjectType& other) const;
  std::unique_ptr<Instance> make() const;

  // A collision handler runs for an instance of this type (or a child that does
  // not declare its own for the same other type) touching an `other` or a child of it.
  void onCollision(const ObjectType& other, CollisionFn fn);
  struct Handler {
    const ObjectType* other;
    CollisionFn fn;
  };
  // Own handlers first, then the parents' for other types not yet covered.
  const std::vector<Handler>& handlers() const;
  // Grows whenever any type gains a handler.
  static std::uint64_t handlerChanges();

 private:
  ObjectType(std::string name, const ObjectType* parent, Factory make, Declare declare);
  void runDeclare() const;
  std::string name_;
  const ObjectType* parent_;
  int index_ = 0;
  Factory make_;
  mutable Declare declare_;
  std::vector<Handler> own_;
  mutable std::vector<Handler> resolved_;
  mutable bool resolvedValid_ = false;
};

// The type of a C++ instance class T. T declares
//   static constexpr const char* kTypeName = "objSomething";
// derives from eng::Object<T, ParentClass> (ParentClass eng::Instance for a root
// type) and may declare `static void declare(eng::ObjectType&)` to add
// collision handlers with eng::collide.
template <class T>
const ObjectType& typeOf();

// In a declare(): a handler on `self` (the type of T) for touching an O: `fn(T& self, O& other)`.
template <class T, class O>
void collide(ObjectType& self, void (T::*fn)(O&));

class Instance {
 public:
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;
  virtual ~Instance() = default;

  const ObjectType& type() const { return *type_; }
  bool is(const ObjectType& t) const { return type_->isA(t); }
  template <class T>
  bool is() const { return is(typeOf<T>()); }
  InstanceId id() const { return id_; }
  Engine& engine() const { return *engine_; }

  // Built-in properties.
  double x = 0, y = 0;
  double hspeed = 0, vspeed = 0;  // moved by the engine after the step
  double xscale = 1, yscale = 1;
  double angle = 0;  // degrees, counter-clockwise
  double alpha = 1;
  Color tint = kWhite;
  bool visible = true;
  int depth = 0;  // greater depth is drawn further back
  double imageSpeed = 1;

  SpriteId sprite() const { return sprite_; }
  void setSprite(SpriteId s) { sprite_ = s; }  // keeps the image position and the speed
  // The shape kept while the instance shows no sprite: the mask of this
  // sprite's first image. None (the default): no sprite, no shape.
  SpriteId bareShape() const { return bareShape_; }
  void setBareShape(SpriteId s) { bareShape_ = s; }
  // Gives the instance a sprite together with that sprite's own default animation rate.
  void setSpriteWithRate(SpriteId s);
  int imageCount() const;
  double image() const { return image_; }
  // A position set here counts as newly reached by onImage().
  void setImage(double image);

  // Animation helpers, the one way moves compare image positions.
  // On image k: the first frame the position reaches k.
  bool onImage(double k) const;
  // From image k: the position is at least k.
  bool fromImage(double k) const;
  bool lastImageReached() const;

  static constexpr int kTimers = 12;
  int timer(int i) const { return timers_.at(i); }
  // n > 0 arms (or re-arms) timer i to run out n frames later, whatever the
  // phase it is armed in; n <= 0 stops it.
  void setTimer(int i, int frames);

  void destroy();
  bool destroyed() const { return destroyed_; }
  bool outOfPlay() const { return outOfPlay_; }
  bool live() const { return !destroyed_ && !outOfPlay_; }

  // The sprite's mask at (px, py) with this instance's scale and angle.
  struct Shape {
    bool present = false;
    bool rotated = false;
    RectF box;                    // bounding box
    std::array<double, 8> quad{};  // corners when rotated
  };
  Shape shapeAt(double px, double py) const;
  Shape shape() const { return shapeAt(x, y); }
  // The bare shape at (px, py), whether a sprite shows or not.
  Shape bareShapeAt(double px, double py) const;

  // Things that fly (blasts, thrown projectiles): the contacts of a frame are
  // looked for along the whole of its movement, not only where it lands.
  virtual bool sweeps() const { return false; }
  // The point the first movement of a flying instance starts from, when that
  // is not where it was made: the fighter that throws it.
  void launchFrom(double px, double py);

  // Events.
  virtual void onCreate() {}
  virtual void onBeginStep() {}
  virtual void onTimer(int /*index*/) {}
  virtual void onKeyPress(Key /*key*/) {}
  virtual void onStep() {}
  virtual void onAnimationEnd() {}
  virtual void onDraw(Draw& d) { drawSelf(d); }
  virtual void onDrawGui(Draw& /*d*/) {}
  virtual void onAsync(const AsyncReport& /*report*/) {}
  // Extra fields for the headless trace.
  virtual void traceFields(JsonObject& /*out*/) const {}

  void drawSelf(Draw& d) const;

 private:
  friend class Engine;
  const ObjectType* type_ = nullptr;
  Engine* engine_ = nullptr;
  InstanceId id_;
  SpriteId sprite_;
  SpriteId bareShape_;
  double image_ = 0;
  double prevImage_ = -std::numeric_limits<double>::infinity();
  std::array<int, kTimers> timers_{};
  // The frame whose timers phase leaves this timer alone (armed before or
  // during it), so n frames ahead means n whichever phase armed it.
  std::array<std::uint64_t, kTimers> timerSkipFrame_{};
  std::uint64_t bornFrame_ = 0;
  // Created by a collision handler in this frame: first drawn at the image it was given.
  std::uint64_t holdImageFrame_ = 0;
  bool launchPending_ = false;
  double launchX_ = 0, launchY_ = 0;
  bool destroyed_ = false;
  bool destroyedInCollisions_ = false;
  bool outOfPlay_ = false;
  // The per-type tables of the room this instance belongs to.
  TypeTables* tables_ = nullptr;
  void countLive(int delta);
  Shape shapeOf(SpriteId sprite, double image, double px, double py) const;
};

// CRTP base: `class objFoo : public eng::Object<objFoo, ParentClass>`.
template <class Self, class Base = Instance>
class Object : public Base {
 public:
  using Parent = Base;
};

struct View {
  double x = 0, y = 0;    // left and top edge in the room
  double w = 0, h = 0;    // size in room pixels
  RectF port{0, 0, kWindowWidth, kWindowHeight};  // where it is drawn in the window
  // When set, the view centres on this instance, or on the first live instance of
  // this type, just before drawing.
  InstanceId followInstance;
  const ObjectType* followType = nullptr;
  bool clampToRoom = true;  // applies to following only
};

struct PlacedInstance {
  const ObjectType* type = nullptr;
  double x = 0, y = 0;
  std::function<void(Instance&)> creationCode;  // runs right after its creation event
};

// A placed instance of T at (x, y).
template <class T>
PlacedInstance place(double x, double y, std::function<void(Instance&)> creationCode = {});

struct RoomDef {
  std::string name;
  int width = kWindowWidth;
  int height = kWindowHeight;
  int viewW = kWindowWidth;
  int viewH = kWindowHeight;
  SpriteId background;
  Color backgroundColor = kBlack;
  bool kept = false;
  std::vector<PlacedInstance> placed;
  std::function<void(Engine&)> creationCode;  // after the placed instances
};

struct Explosion {
  double x = 0, y = 0, size = 0;
  Color color;
  int age = 0;
  static constexpr int kLife = 24;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Sprites& sprites() { return sprites_; }
  const Sprites& sprites() const { return sprites_; }
  Sounds& sounds() { return sounds_; }
  const Sounds& sounds() const { return sounds_; }
  Fonts& fonts() { return fonts_; }
  Audio& audio() { return audio_; }
  const Audio& audio() const { return audio_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  Ads& ads() { return ads_; }
  UrlOpener& urls() { return urls_; }

  // The game's own state (its globals), created on first use.
  template <class T>
  T& context() {
    if (!context_.has_value()) context_.emplace<T>();
    return std::any_cast<T&>(context_);
  }
  template <class T>
  T* findContext() { return std::any_cast<T>(&context_); }
  void resetContext() { context_.reset(); }

  // Rooms, in a fixed order.
  RoomId addRoom(RoomDef def);
  RoomDef& roomDef(RoomId id);
  RoomId findRoom(std::string_view name) const;
  int roomCount() const { return static_cast<int>(rooms_.size()); }
  RoomId room() const { return current_; }
  const std::string& roomName() const;
  int roomWidth() const;
  int roomHeight() const;

  // Room changes take effect at the end of the frame; the last request wins.
  void gotoRoom(RoomId id);
  void gotoNextRoom();
  void restartRoom();
  void restartGame();
  bool roomChangePending() const { return pending_.kind != Pending::Kind::None; }

  void setRoomKept(RoomId id, bool kept);
  bool roomKept(RoomId id) const;
  bool roomStored(RoomId id) const;
  // A background set here stands in for the room's own until the game restarts.
  void setRoomBackground(RoomId id, SpriteId background);
  SpriteId roomBackground(RoomId id) const;

  View& view();
  void setGuiSize(double w, double h);
  double guiWidth() const;
  double guiHeight() const;
  // The current room's on-screen keys.
  std::vector<VirtualKey>& virtualKeys();
  // The current room's on-screen stick, when set up.
  std::optional<Stick>& stick();

  // Runs when the game restarts, before the first room is entered again (the game resets its own state).
  void setGameRestartHook(std::function<void(Engine&)> hook) { restartHook_ = std::move(hook); }
  // Adds the game's own values (its globals) to each frame of a headless trace.
  void setTraceHook(std::function<void(Engine&, JsonObject&)> hook) { traceHook_ = std::move(hook); }
  void traceGame(JsonObject& out) { if (traceHook_) traceHook_(*this, out); }
  // Runs right after the draw phase, before the room change: the frame as it is shown.
  void setDrawnHook(std::function<void(Engine&)> hook) { drawnHook_ = std::move(hook); }

  // Starts the game in the first room.
  void start();

  // Instances. The creation event runs inside the call. One created by a
  // collision handler is drawn at its first image before it animates.
  Instance& create(const ObjectType& type, double x, double y);
  template <class T>
  T& create(double x, double y) {
    return static_cast<T&>(create(typeOf<T>(), x, y));
  }
  Instance* find(InstanceId id) const;
  bool exists(const ObjectType& type) const;
  int count(const ObjectType& type) const;
  Instance* first(const ObjectType& type) const;
  std::vector<Instance*> all(const ObjectType& type) const;
  Instance* nearest(double px, double py, const ObjectType& type) const;
  template <class T>
  bool exists() const { return exists(typeOf<T>()); }
  template <class T>
  int count() const { return count(typeOf<T>()); }
  template <class T>
  T* first() const { return static_cast<T*>(first(typeOf<T>())); }
  template <class T>
  std::vector<T*> all() const;
  void destroyAll(const ObjectType& type);
  // Takes every instance of the type and its children out of play for good.
  void takeOutOfPlay(const ObjectType& type);

  // `self`'s mask placed at (px, py) against every live instance of `type`, self excluded.
  Instance* placeMeeting(const Instance& self, double px, double py, const ObjectType& type) const;
  // The same with a shape of `self`'s own choosing.
  Instance* shapeMeeting(const Instance& self, const Instance::Shape& s, const ObjectType& type) const;
  bool touching(const Instance& a, const Instance& b) const;
  // Distance between the two bounding boxes, 0 when they overlap.
  double gap(const Instance& a, const Instance& b) const;
  bool pointIn(const Instance& inst, double px, double py) const;
  double mouseRoomX() const;
  double mouseRoomY() const;
  bool mouseOver(const Instance& inst) const;

  // The built-in explosion effect, drawn above every instance.
  void explosion(double x, double y, double size, Color color);
  const std::vector<Explosion>& explosions() const;

  // One frame: input, the nine phases, then sound.
  void frame(std::span<const InputEvent> events);
  std::uint64_t frameNumber() const { return frame_; }
  const DisplayList& display() const { return display_; }
  bool quitRequested() const { return input_.quitRequested(); }

  // The live instances of the current room, in order.
  std::vector<Instance*> instances() const;

 private:
  struct RoomState {
    std::vector<std::unique_ptr<Instance>> instances;
    // On the heap: instances point at it and the state moves when a kept room
    // is stored or resumed.
    std::unique_ptr<TypeTables> tables = std::make_unique<TypeTables>();
    View view;
    double guiW = 0, guiH = 0;
    std::vector<VirtualKey> vkeys;
    std::optional<Stick> stick;
    std::vector<Explosion> explosions;
  };
  struct Pending {
    enum class Kind { None, Goto, Restart, RestartGame } kind = Kind::None;
    RoomId target;
  };
  void enterRoom(RoomId id);
  void leaveRoom();
  void applyPending();
  void purge();
  void drawPhase();
  // Images move on by their speeds (a wrap ends the animation) and explosions age.
  void animationPhase();
  void applyViewFollow();
  bool overlap(const Instance::Shape& a, const Instance::Shape& b) const;
  int liveCount(const ObjectType& type) const;
  void collisionPhase();
  const Instance::Shape& cachedShape(std::size_t k);
  const std::vector<std::uint32_t>& partners(const ObjectType& other, std::size_t n);
  bool related(const ObjectType& a, const ObjectType& b);
  void meetAlongTheWay();
  void landSurvivors();

  Sprites sprites_;
  Sounds sounds_;
  Fonts fonts_;
  Audio audio_;
  Input input_;
  Random random_;
  Ads ads_;
  UrlOpener urls_;
  std::any context_;

  std::vector<RoomDef> rooms_;
  std::vector<bool> kept_;
  std::vector<SpriteId> backgrounds_;
  std::unordered_map<int, RoomState> stored_;
  RoomId current_;
  RoomState state_;
  Pending pending_;
  std::function<void(Engine&)> restartHook_;
  std::function<void(Engine&, JsonObject&)> traceHook_;
  std::function<void(Engine&)> drawnHook_;
  bool inCollisionPhase_ = false;

  std::uint64_t frame_ = 0;
  std::uint64_t timersDoneFrame_ = 0;  // the last frame whose timers phase has run
  std::uint64_t nextId_ = 1;
  // Scratch of the collision phase, kept between frames to spare allocations.
  struct ShapeSlot {
    Instance::Shape shape;
    std::uint64_t stamp = 0;
  };
  std::vector<ShapeSlot> shapes_;
  std::uint64_t shapeStamp_ = 0;  // bumped whenever a handler may have moved anything
  struct PartnerList {
    const ObjectType* type = nullptr;
    std::vector<std::uint32_t> indices;
  };
  std::vector<PartnerList> partners_;
  std::size_t partnersUsed_ = 0;
  // This frame's movements of the instances that sweep, from the motion phase
  // to the end of the collision phase.
  struct Sweep {
    std::size_t index = 0;
    double fromX = 0, fromY = 0;
    double dx = 0, dy = 0;
    double toX = 0, toY = 0;  // where the motion left it
    double stopAt = 1;        // the part of the way gone when it met something
    bool met = false;
  };
  std::vector<Sweep> sweeps_;
  // Whether a handler of either type names the other, by type index; 0 not yet known.
  std::vector<std::uint8_t> related_;
  std::size_t relatedSide_ = 0;
  std::uint64_t relatedChanges_ = 0;
  std::vector<Instance::Shape> sweepStarts_;
  std::vector<Instance*> drawOrder_;
  std::vector<Key> keysScratch_;
  DisplayList display_;
  Draw draw_;
  FontId cardFont_;

  friend class Instance;
};

template <class T>
std::vector<T*> Engine::all() const {
  std::vector<T*> out;
  for (Instance* i : all(typeOf<T>())) out.push_back(static_cast<T*>(i));
  return out;
}

namespace detail {
template <class T>
concept HasDeclare = requires(ObjectType& t) { T::declare(t); };
template <class T>
const ObjectType* parentTypeOf() {
  if constexpr (std::is_same_v<typename T::Parent, Instance>) {
    return nullptr;
  } else {
    return &typeOf<typename T::Parent>();
  }
}
}  // namespace detail

template <class T>
const ObjectType& typeOf() {
  static ObjectType& type = [] () -> ObjectType& {
    ObjectType::Factory make;
    if constexpr (!std::is_abstract_v<T>) make = [] { return std::unique_ptr<Instance>(new T()); };
    ObjectType::Declare declare;
    if constexpr (detail::HasDeclare<T>) declare = [](ObjectType& t) { T::declare(t); };
    return ObjectType::define(T::kTypeName, detail::parentTypeOf<T>(), std::move(make), std::move(declare));
  }();
  return type;
}

template <class T>
PlacedInstance place(double x, double y, std::function<void(Instance&)> creationCode) {
  return PlacedInstance{&typeOf<T>(), x, y, std::move(creationCode)};
}

template <class T, class O>
void collide(ObjectType& self, void (T::*fn)(O&)) {
  self.onCollision(typeOf<O>(), [fn](Instance& me, Instance& other) {
    (static_cast<T&>(me).*fn)(static_cast<O&>(other));
  });
}

}  // namespace eng
