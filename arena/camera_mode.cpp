#include "arena/camera_mode.h"

namespace duel {

RefereeBase* refereeBase(const eng::Engine& engine) {
  // Found by name, since the referee's type is defined above this folder.
  // Until some room has placed a referee its type need not exist, and then
  // no referee stands anywhere.
  static const eng::ObjectType* type = nullptr;
  if (!type) type = eng::ObjectType::find(kRefereeTypeName);
  return type ? static_cast<RefereeBase*>(engine.first(*type)) : nullptr;
}

CameraMode cameraMode(const eng::Engine& engine) {
  const RefereeBase* r = refereeBase(engine);
  return r ? r->special : CameraMode::Fight;
}

void setCameraMode(eng::Engine& engine, CameraMode mode) {
  if (RefereeBase* r = refereeBase(engine)) r->special = mode;
}

void endOwnCloseUp(eng::Engine& engine, CameraMode own) {
  if (cameraMode(engine) == own) setCameraMode(engine, CameraMode::Fight);
}

void armEndOfFight(eng::Engine& engine) {
  if (RefereeBase* r = refereeBase(engine)) r->setTimer(kRefereeEndTimer, kEndOfFightFrames);
}

}  // namespace duel
