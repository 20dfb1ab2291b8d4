#pragma once
// A 3D view on QOpenGLWidget: a camera rig and a renderer of our own. It
// draws a frame only when asked (a change of the scene, the camera or the
// size), never in a loop.
#include <QOpenGLWidget>

#include "gl/SceneRenderer.h"
#include "viewer/camera.h"

namespace tavrels::gui {

class Viewport3D : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit Viewport3D(QWidget* parent = nullptr);
    ~Viewport3D() override;

    viewer::CameraRig& camera() { return camera_; }
    const viewer::CameraRig& camera() const { return camera_; }
    SceneRenderer& renderer() { return renderer_; }
    const SceneRenderer& renderer() const { return renderer_; }

    // Radius around the scene origin (world units) that holds what is drawn.
    void setSceneRadius(double r) { sceneRadius_ = r; }
    double sceneRadius() const { return sceneRadius_; }

    // Draws one frame now and waits for the GL to finish it (benchmarks).
    void renderFrame();

    // Frames drawn so far (the idle test: nothing changes, nothing is drawn).
    long framesRendered() const { return frames_; }

signals:
    void frameRendered();

protected:
    void initializeGL() override;
    void paintGL() override;
    // Called at the start of every frame, with the camera as it stands, to
    // place what depends on it.
    virtual void beforeRender() {}

private:
    void releaseGL();

    viewer::CameraRig camera_;
    SceneRenderer renderer_;
    double sceneRadius_ = 40.0;
    long frames_ = 0;
    QMetaObject::Connection contextConnection_;
};

}  // namespace tavrels::gui
