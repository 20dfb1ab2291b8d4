#include "gl/Viewport3D.h"

#include <QByteArray>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>

namespace tavrels::gui {

namespace {

// Mesa's software rasterisers spend most of a frame on multisampling: there
// the viewer draws single-sampled, so that a frame of the largest hull stays
// well inside an interactive rate.
bool softwareRenderer() {
    static const bool software = [] {
        QOpenGLContext ctx;
        if (!ctx.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(ctx.format());
        surface.create();
        if (!ctx.makeCurrent(&surface)) return false;
        const auto* name = reinterpret_cast<const char*>(ctx.functions()->glGetString(GL_RENDERER));
        const QByteArray renderer = QByteArray(name ? name : "").toLower();
        ctx.doneCurrent();
        return renderer.contains("llvmpipe") || renderer.contains("softpipe") || renderer.contains("swrast") ||
               renderer.contains("software");
    }();
    return software;
}

}  // namespace

Viewport3D::Viewport3D(QWidget* parent) : QOpenGLWidget(parent) {
    if (softwareRenderer()) {
        QSurfaceFormat f = format();
        f.setSamples(0);
        setFormat(f);
    }
}

Viewport3D::~Viewport3D() {
    // The context may outlive this object's members: stop listening first.
    disconnect(contextConnection_);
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
    disconnect(contextConnection_);
    contextConnection_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &Viewport3D::releaseGL);
}

void Viewport3D::paintGL() {
    beforeRender();
    const double w = width(), h = height();
    renderer_.render(camera_.viewMatrix(), camera_.projectionMatrix(w, h, sceneRadius_), camera_.ortho);
    ++frames_;
    emit frameRendered();
}

}  // namespace tavrels::gui

namespace tavrels::gui {

void Viewport3D::renderFrame() {
    makeCurrent();
    paintGL();
    context()->functions()->glFinish();
    doneCurrent();
}

}  // namespace tavrels::gui
