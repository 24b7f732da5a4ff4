// Placeholder bodies so the game links while the hitting objects are built.
#include "match/hitting.h"

#include <cstdlib>

namespace duel {

namespace {
// Functions that return a reference have no object to bind it to, so they end the process here.
// [[noreturn]] is what lets their bodies go without a return statement.
[[noreturn]] void notYet() { std::abort(); }
}  // namespace

const eng::ObjectType& hittingRoot(Side) { notYet(); }
const HitKindInfo& hitKindInfo(HitKind) { notYet(); }
const eng::ObjectType& hitKindType(HitKind) { notYet(); }
void Hitbox::onCreate() {}
void Hitbox::onStep() {}
void Hitbox::onTimer(int) {}
Hitbox& createHitbox(eng::Engine&, HitKind, double, double, eng::SpriteId, double, double, std::optional<double>) {
  notYet();
}
// The existence queries can answer without any object: false agrees with the fact that nothing
// here creates one.
bool hitboxExists(const eng::Engine&, HitKind) { return false; }
// A plain value is enough here, so this returns 1 rather than aborting.
int Blast::direction() const { return 1; }
void Blast::onStep() {}
const eng::ObjectType& blastType(BlastKind) { notYet(); }
Blast& createBlast(eng::Engine&, BlastKind, double, double, double) { notYet(); }
// The functions that return nothing have empty bodies, so calling them leaves the engine unchanged
// and the caller goes on.
void burstAt(eng::Engine&, double, double) {}
const eng::ObjectType& specialParent(Side) { notYet(); }
const eng::ObjectType& specialHeadType(Side, int) { notYet(); }
const eng::ObjectType& specialGlowType(Side) { notYet(); }
const eng::ObjectType& specialAuraType(Side, int) { notYet(); }
bool pairHeadExists(const eng::Engine&, Side, int) { return false; }
bool anySpecialObject(const eng::Engine&) { return false; }
void objGroundHit::onStep() {}
void objExplosion::onStep() {}
void objFlash2::onStep() {}
void objSpecialWall::onStep() {}
objHit& createHitSpark(eng::Engine&, double, double, std::string_view) { notYet(); }
objGroundHit& createGroundHit(eng::Engine&, double) { notYet(); }
objExplosion& createClashExplosion(eng::Engine&, double, double) { notYet(); }
objFlash2& createFlash(eng::Engine&, double, double) { notYet(); }
objSpecialWall& createSpecialWall(eng::Engine&, double, double) { notYet(); }
void destroySpecialWalls(eng::Engine&) {}
void setupHitting(eng::Engine&) {}

}  // namespace duel
