#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/data/Reflector.h"

namespace engine {
class Camera;
}
class CameraFollower;
class TransformLerper;

// The camera singleton: the main camera for everyone, the aspect-fitted view, and the
// hand-over from following to fixed viewpoints.
class CameraController : public engine::Behaviour {
 public:
  static CameraController* Instance() { return instance_.Get(); }

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<CameraFollower> cameraFollower;
  engine::Ref<TransformLerper> transformLerper;
  bool adjustFOV = false;
  float aspectRatio1 = 0.46182266f;
  float fov1 = 100.0f;
  float aspectRatio2 = 0.75f;
  float fov2 = 80.0f;
  float minFOV = 60.0f;
  float maxFOV = 150.0f;

  void InitializeFOV();
  // An empty targetName keeps targetIndex.
  void LerpToTarget(int targetIndex, const std::string& targetName, engine::Vector3 addPosition);
  // The view for an aspect ratio (width / height), before it is given to the camera.
  float FieldOfViewFor(float aspect) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::Reflector<CameraController>& r);
  static void ResetStatics();

 private:
  static engine::Ref<CameraController> instance_;
};
