/*
 * Fits the camera's view to the screen's aspect ratio and hands the rig from the follower to the
 * lerper. Awake publishes the instance through which other code, such as a ring's payout, reaches
 * the main camera. Start applies the fitted view only if adjustFOV is set and the level is 3 or
 * higher.
 */
#include "game/runner/CameraController.h"

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "game/flow/ScoreManager.h"
#include "game/runner/CameraFollower.h"
#include "game/util/MathUtils.h"
#include "game/util/TransformLerper.h"

engine::Ref<CameraController> CameraController::instance_;

void CameraController::ResetStatics() { instance_ = nullptr; }

void CameraController::Reflect(engine::Reflector<CameraController>& r) {
  r.Field("mainCamera", &CameraController::mainCamera);
  r.Field("cameraFollower", &CameraController::cameraFollower);
  r.Field("transformLerper", &CameraController::transformLerper);
  r.Field("adjustFOV", &CameraController::adjustFOV);
  r.Field("aspectRatio1", &CameraController::aspectRatio1);
  r.Field("fov1", &CameraController::fov1);
  r.Field("aspectRatio2", &CameraController::aspectRatio2);
  r.Field("fov2", &CameraController::fov2);
  r.Field("minFOV", &CameraController::minFOV);
  r.Field("maxFOV", &CameraController::maxFOV);
  r.Method("InitializeFOV", &CameraController::InitializeFOV);
}

void CameraController::Awake() { instance_ = this; }

void CameraController::OnDestroy() {
  // Clears the reference only if it is still this object, so a controller that woke later and took
  // over stays registered.
  if (instance_.Get() == this) instance_ = nullptr;
}

void CameraController::Start() {
  if (adjustFOV && ScoreManager::Level() >= 3) InitializeFOV();
}

// Reads the value off the line through the two aspect and view pairs, then clamps it. With the
// defaults, an aspect of 0.75 gives 80, and one of 1.5 would fall to about 28 and is raised to 60.
float CameraController::FieldOfViewFor(float aspect) const {
  float v = Larkspur::MathUtils::GetYValueFromLine(aspect, engine::Vector2(aspectRatio1, fov1),
                                                   engine::Vector2(aspectRatio2, fov2));
  return engine::Mathf::Clamp(v, minFOV, maxFOV);
}

void CameraController::InitializeFOV() {
  if (!mainCamera) return;
  float v = FieldOfViewFor(mainCamera->aspect());
  if (mainCamera->orthographic()) {
    mainCamera->SetOrthographicSize(v);
  } else {
    mainCamera->SetFieldOfView(v);
  }
}

void CameraController::LerpToTarget(int targetIndex, const std::string& targetName, engine::Vector3 addPosition) {
  // The follower is stopped first, since its physics step would keep pulling the rig back towards
  // the target.
  if (cameraFollower) cameraFollower->SetEnabled(false);
  if (!transformLerper) return;
  transformLerper->SetEnabled(true);
  if (!targetName.empty()) targetIndex = transformLerper->FindTargetIndex(targetName);
  transformLerper->LerpToTarget(targetIndex, addPosition);
}
