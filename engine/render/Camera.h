// Camera: the orthographic view of the world. It looks down the z axis from its transform's
// position, shows `orthographicSize` world units above and below its centre, and takes its
// aspect from the logical screen (RenderSystem). Converts between world points and logical
// screen pixels (origin bottom-left, y up); screen z is the distance in front of the camera.
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"

class Camera : public Behaviour {
    LOODASH_COMPONENT("Camera")

public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void Visit(FieldVisitor& v) override;

    // The first active, enabled camera tagged "MainCamera", else the first such camera.
    static Camera* main();

    float orthographicSize = 5.0f;  // half the view height, world units
    Color backgroundColor = Color::FromHex(0x8FD3F4);

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Logical screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // A world position straight onto the screen plane, for renderers.
    Vector2 WorldToScreen(Vector3 world) const;

private:
    // Whether the scene search behind main() would meet this camera and take it.
    bool isFindableAndEnabled() const;

    static inline std::vector<Camera*> alive_;  // every camera, so main() rarely walks scenes
};
