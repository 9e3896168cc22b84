/*
 * Places the camera rig from values that other code sets, `rotationOffset` and `posOffset` among
 * them, which Steer changes in its physics steps.
 */
#include "gameplay/levels/cam_follow.h"

#include "engine/scene/transform.h"
#include "engine/types/type_builder.h"

namespace wolf {
namespace {

constexpr unsigned kBoth = kAuthored | kScript;

const RegisterTypes<CCamFollow> kTypes{TypeGroup::kHidden};

}  // namespace

void CCamFollow::Describe(TypeBuilder<CCamFollow, Component>& type) {
  type.Field("target", &CCamFollow::target, kBoth)
      .Field("rotationOffset", &CCamFollow::rotationOffset, kBoth)
      .Field("posOffset", &CCamFollow::posOffset, kBoth)
      .Field("trans", &CCamFollow::trans, kBoth);
}

void CCamFollow::LateUpdate() {
  if (target) transform().SetPosition(target->position());
  if (trans) trans->SetLocalPosition(posOffset);
  // Replaces the whole local rotation, so pitch and roll stay at zero; this happens even without a
  // target, when the position is left alone.
  transform().SetLocalEulerAngles(Vector3(0, rotationOffset, 0));
}

}  // namespace wolf
