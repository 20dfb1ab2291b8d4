/*
 * Draws the scene through renderer_, using camera_'s view and projection matrices. It frees the
 * renderer's GL resources with a context current, either when the context signals its destruction
 * or in the destructor, whichever comes first.
 */
#include "viewer/Viewport3D.h"

#include <QOpenGLContext>

namespace tavrels::gui {

Viewport3D::Viewport3D(QWidget* parent) : QOpenGLWidget(parent) {}

Viewport3D::~Viewport3D() {
    // The context may outlive this object's members: stop listening first.
    disconnect(contextConnection_);
    // context() is null when initializeGL never ran; there is then nothing to release.
    if (context()) {
        makeCurrent();
        renderer_.release();
        doneCurrent();
    }
}

void Viewport3D::releaseGL() {
    makeCurrent();
    renderer_.release();
    doneCurrent();
}

void Viewport3D::initializeGL() {
    renderer_.initialize();
    // The previous connection is dropped first, so a new context after a later initializeGL does
    // not leave two slots connected.
    disconnect(contextConnection_);
    contextConnection_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Viewport3D::releaseGL);
}

void Viewport3D::paintGL() {
    beforeRender();
    const double w = width(), h = height();
    // The projection uses the widget's current size and sceneRadius_; camera_.ortho picks the
    // projection mode for the renderer.
    renderer_.render(camera_.viewMatrix(), camera_.projectionMatrix(w, h, sceneRadius_), camera_.ortho);
    // frames_ counts completed paints, and frameRendered follows each one.
    ++frames_;
    emit frameRendered();
}

}  // namespace tavrels::gui
