/*
 * Keeps CPU copies of line batches, meshes and three unit shapes, and draws them with OpenGL 3.3
 * core shaders. Callers add batches and meshes once and keep the returned indices. Setters replace
 * the data and mark it dirty, and render uploads dirty items before drawing, so the setters need
 * no GL context. initialize must run with a current context before render draws anything. release
 * drops the GL objects but keeps the data and marks it dirty, so a later initialize uploads it
 * again. Each frame draws opaque surfaces, then lines, then translucent surfaces.
 */
#include "gl/SceneRenderer.h"

#include <cmath>
#include <numbers>

namespace tavrels::gui {

using viewer::Mat4;

namespace {

// Each line vertex carries its own colour, so one batch can mix colours and opacities under a
// single mvp.
const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
uniform mat4 mvp;
out vec4 vColour;
void main() {
    vColour = colour;
    gl_Position = mvp * vec4(position, 1.0);
})";

const char* kLineFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; })";

// Normals are turned with the upper 3x3 of modelView, and lighting is done in eye space.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 modelView;
uniform mat4 projection;
out vec3 vNormal;
out vec3 vPosition;
void main() {
    vec4 eye = modelView * vec4(position, 1.0);
    vPosition = eye.xyz;
    vNormal = mat3(modelView) * normal;
    gl_Position = projection * eye;
})";

// A white light attached to the camera, shining along the view; both faces lit.
const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vPosition;
uniform vec4 colour;
uniform float shininess;
uniform bool orthographic;
out vec4 fragColour;
void main() {
    vec3 toEye = orthographic ? vec3(0.0, 0.0, 1.0) : normalize(-vPosition);
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : toEye;
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, toEye), 0.0);
    float specular = pow(max(dot(n, toEye), 0.0), max(shininess, 1.0));
    vec3 rgb = colour.rgb * (0.35 + 0.65 * diffuse) + vec3(0.376) * specular * 0.5;
    fragColour = vec4(min(rgb, vec3(1.0)), colour.a);
})";

// Unpacks 0xAARRGGBB and multiplies alpha by opacity. Example: 0x80FF0000 at 0.5 gives (1, 0, 0,
// about 0.251).
std::array<float, 4> rgba(std::uint32_t argb, float opacity) {
    return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
            float((argb >> 24) & 0xFF) / 255.0f * opacity};
}

void appendTriangle(std::vector<TPoint3D>& v, std::vector<TPoint3D>& n, TPoint3D a, TPoint3D b, TPoint3D c,
                    TPoint3D na, TPoint3D nb, TPoint3D nc) {
    v.insert(v.end(), {a, b, c});
    n.insert(n.end(), {na, nb, nc});
}

}  // namespace

// Builds each shape to fit a unit box centred at the origin. The sphere has radius 0.5, so
// doubling a point gives its unit normal. 12 stacks by 24 slices make 576 triangles.
void unitShape(SceneRenderer::Shape shape, std::vector<TPoint3D>& v, std::vector<TPoint3D>& n) {
    v.clear();
    n.clear();
    constexpr int kSlices = 24, kStacks = 12;
    const double pi = std::numbers::pi;
    auto ring = [&](int k) { return 2.0 * pi * k / kSlices; };
    switch (shape) {
        case SceneRenderer::Shape::sphere: {
            auto at = [&](int i, int k) {
                // t = 0 gives y = -0.5, the top in the Y-down axes. Each stack quad is split into
                // two triangles.
                const double t = pi * i / kStacks, a = ring(k);
                return TPoint3D{float(0.5 * std::sin(t) * std::cos(a)), float(-0.5 * std::cos(t)),
                                float(0.5 * std::sin(t) * std::sin(a))};
            };
            auto nrm = [](TPoint3D p) { return TPoint3D{2 * p.X, 2 * p.Y, 2 * p.Z}; };
            for (int i = 0; i < kStacks; ++i)
                for (int k = 0; k < kSlices; ++k) {
                    const TPoint3D a = at(i, k), b = at(i + 1, k), c = at(i + 1, k + 1), d = at(i, k + 1);
                    appendTriangle(v, n, a, b, c, nrm(a), nrm(b), nrm(c));
                    appendTriangle(v, n, a, c, d, nrm(a), nrm(c), nrm(d));
                }
            break;
        }
        case SceneRenderer::Shape::cylinder:
        case SceneRenderer::Shape::cone: {
            const bool cone = shape == SceneRenderer::Shape::cone;
            const float top = -0.5f, bottom = 0.5f;  // scene Y points down: the apex (top) is up
            for (int k = 0; k < kSlices; ++k) {
                const double a0 = ring(k), a1 = ring(k + 1);
                const TPoint3D b0{float(0.5 * std::cos(a0)), bottom, float(0.5 * std::sin(a0))};
                const TPoint3D b1{float(0.5 * std::cos(a1)), bottom, float(0.5 * std::sin(a1))};
                // A cone's top ring collapses to the apex, so its second side triangle would have
                // no area and is skipped, as is its top cap.
                const float r = cone ? 0.0f : 0.5f;
                const TPoint3D t0{float(r * std::cos(a0)), top, float(r * std::sin(a0))};
                const TPoint3D t1{float(r * std::cos(a1)), top, float(r * std::sin(a1))};
                // Side normals: horizontal for the cylinder, tilted up for the cone.
                const float ny = cone ? -0.5f : 0.0f;
                const TPoint3D n0{float(std::cos(a0)), ny, float(std::sin(a0))};
                const TPoint3D n1{float(std::cos(a1)), ny, float(std::sin(a1))};
                appendTriangle(v, n, b0, b1, t1, n0, n1, n1);
                if (!cone) appendTriangle(v, n, b0, t1, t0, n0, n1, n0);
                const TPoint3D down{0, 1, 0}, up{0, -1, 0};
                appendTriangle(v, n, {0, bottom, 0}, b1, b0, down, down, down);
                if (!cone) appendTriangle(v, n, {0, top, 0}, t0, t1, up, up, up);
            }
            break;
        }
    }
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::initialize() {
    initializeOpenGLFunctions();
    lineProgram_ = std::make_unique<QOpenGLShaderProgram>();
    lineProgram_->addShaderFromSourceCode(QOpenGLShader::Vertex, kLineVertex);
    lineProgram_->addShaderFromSourceCode(QOpenGLShader::Fragment, kLineFragment);
    lineProgram_->link();
    meshProgram_ = std::make_unique<QOpenGLShaderProgram>();
    meshProgram_->addShaderFromSourceCode(QOpenGLShader::Vertex, kMeshVertex);
    meshProgram_->addShaderFromSourceCode(QOpenGLShader::Fragment, kMeshFragment);
    meshProgram_->link();

    // One mesh per shape value 0 to 2, interleaved as position then normal. render indexes shapes_
    // by the shape's value.
    shapes_.assign(3, Mesh{});
    for (int s = 0; s < 3; ++s) {
        std::vector<TPoint3D> v, n;
        unitShape(static_cast<Shape>(s), v, n);
        auto& m = shapes_[std::size_t(s)];
        for (std::size_t k = 0; k < v.size(); ++k)
            m.data.insert(m.data.end(), {v[k].X, v[k].Y, v[k].Z, n[k].X, n[k].Y, n[k].Z});
    }
    // Batches filled before the context existed are uploaded on the next render.
    for (auto& b : lines_) b.dirty = true;
    for (auto& m : meshes_) m.dirty = true;
    initialized_ = true;
}

void SceneRenderer::release() {
    if (!initialized_) return;
    auto drop = [this](unsigned& vao, unsigned& vbo) {
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        vao = vbo = 0;
    };
    // The CPU data stays, and dirty makes the next render after initialize upload it again.
    for (auto& b : lines_) drop(b.vao, b.vbo), b.dirty = true;
    for (auto& m : meshes_) drop(m.vao, m.vbo), m.dirty = true;
    for (auto& m : shapes_) drop(m.vao, m.vbo);
    lineProgram_.reset();
    meshProgram_.reset();
    initialized_ = false;
}

int SceneRenderer::addLineBatch() {
    lines_.emplace_back();
    return int(lines_.size()) - 1;
}

void SceneRenderer::setLines(int batch, const std::vector<viewer::SceneLine>& lines) {
    auto& b = lines_.at(std::size_t(batch));
    b.data.clear();
    // Fourteen floats per line: two vertices, each with xyz and rgba.
    b.data.reserve(lines.size() * 14);
    for (const auto& l : lines) {
        const auto c = rgba(l.argb, l.opacity);
        b.data.insert(b.data.end(), {l.a.X, l.a.Y, l.a.Z, c[0], c[1], c[2], c[3]});
        b.data.insert(b.data.end(), {l.b.X, l.b.Y, l.b.Z, c[0], c[1], c[2], c[3]});
    }
    b.dirty = true;
}

void SceneRenderer::setLineBatchVisible(int batch, bool visible) { lines_.at(std::size_t(batch)).visible = visible; }
void SceneRenderer::setLineBatchDepthWrite(int batch, bool write) { lines_.at(std::size_t(batch)).depthWrite = write; }
void SceneRenderer::setLineBatchModel(int batch, const Mat4& model) { lines_.at(std::size_t(batch)).model = model; }

int SceneRenderer::addMesh() {
    meshes_.emplace_back();
    return int(meshes_.size()) - 1;
}

void SceneRenderer::setMesh(int mesh, const std::vector<TPoint3D>& v, const std::vector<TPoint3D>& n) {
    auto& m = meshes_.at(std::size_t(mesh));
    m.data.clear();
    m.data.reserve(v.size() * 6);
    for (std::size_t k = 0; k < v.size(); ++k) {
        // Normals missing past the end of n default to (0,-1,0), up in scene axes.
        const TPoint3D nk = k < n.size() ? n[k] : TPoint3D{0, -1, 0};
        m.data.insert(m.data.end(), {v[k].X, v[k].Y, v[k].Z, nk.X, nk.Y, nk.Z});
    }
    m.dirty = true;
}

void SceneRenderer::clearMesh(int mesh) {
    auto& m = meshes_.at(std::size_t(mesh));
    m.data.clear();
    m.dirty = true;
}

void SceneRenderer::setMeshMaterial(int mesh, const Material& mat) { meshes_.at(std::size_t(mesh)).material = mat; }
void SceneRenderer::setMeshVisible(int mesh, bool visible) { meshes_.at(std::size_t(mesh)).visible = visible; }
void SceneRenderer::setMeshModel(int mesh, const Mat4& model) { meshes_.at(std::size_t(mesh)).model = model; }
// Counted from the CPU data, not from what was last uploaded.
std::size_t SceneRenderer::meshVertexCount(int mesh) const { return meshes_.at(std::size_t(mesh)).data.size() / 6; }

void SceneRenderer::setPrimitives(std::vector<PrimitiveDraw> primitives) { primitives_ = std::move(primitives); }

void SceneRenderer::uploadLines(LineBatch& b) {
    // The vertex array and its attribute layout are made once. Later uploads only replace the
    // buffer's contents.
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glEnableVertexAttribArray(0);
        // The stride of seven floats matches setLines: position at offset 0, colour at offset 3.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.data.size() * sizeof(float)), b.data.data(), GL_DYNAMIC_DRAW);
    b.uploaded = int(b.data.size() / 7);
    b.dirty = false;
}

void SceneRenderer::uploadMesh(Mesh& m) {
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glEnableVertexAttribArray(0);
        // The stride of six floats matches setMesh and the shapes: position at offset 0, normal at
        // offset 3.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.data.size() * sizeof(float)), m.data.data(), GL_DYNAMIC_DRAW);
    m.uploaded = int(m.data.size() / 6);
    m.dirty = false;
}

void SceneRenderer::drawSolid(unsigned vao, int count, const Mat4& model, const Material& mat, const Mat4& view,
                              const Mat4& projection, bool orthographic) {
    // An empty or never-uploaded mesh draws nothing.
    if (count == 0) return;
    const auto mv = (view * model).toFloat();
    const auto pr = projection.toFloat();
    // QMatrix4x4's array constructor reads rows, so the transposition takes the array as columns.
    meshProgram_->setUniformValue("modelView", QMatrix4x4(mv.data()).transposed());
    meshProgram_->setUniformValue("projection", QMatrix4x4(pr.data()).transposed());
    const auto c = rgba(mat.argb, mat.opacity);
    meshProgram_->setUniformValue("colour", c[0], c[1], c[2], c[3]);
    meshProgram_->setUniformValue("shininess", mat.shininess);
    meshProgram_->setUniformValue("orthographic", orthographic);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

void SceneRenderer::drawMesh(const Mesh& m, const Mat4& view, const Mat4& projection, bool orthographic) {
    if (m.visible) drawSolid(m.vao, m.uploaded, m.model, m.material, view, projection, orthographic);
}

void SceneRenderer::render(const Mat4& view, const Mat4& projection, bool orthographic) {
    if (!initialized_) return;
    const auto bg = rgba(background_, 1.0f);
    glClearColor(bg[0], bg[1], bg[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets a later draw at equal depth pass, so lines on a surface already drawn are not
    // lost.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // every surface is two-sided
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // All dirty data is uploaded before drawing, because the setters only touch CPU copies.
    for (auto& b : lines_)
        if (b.dirty) uploadLines(b);
    for (auto& m : meshes_)
        if (m.dirty) uploadMesh(m);
    for (auto& m : shapes_)
        if (m.dirty) uploadMesh(m);

    // Opaque means full opacity and an alpha byte of 0xFF. Anything less goes to the last pass,
    // drawn in list order and not sorted by depth.
    auto opaque = [](const Material& m) { return m.opacity >= 1.0f && ((m.argb >> 24) & 0xFF) == 0xFF; };
    auto drawPrimitives = [&](bool wantOpaque) {
        for (const auto& p : primitives_) {
            if (opaque(p.material) != wantOpaque) continue;
            const auto& shape = shapes_[std::size_t(p.shape)];
            drawSolid(shape.vao, shape.uploaded, p.model, p.material, view, projection, orthographic);
        }
    };

    // Opaque surfaces.
    meshProgram_->bind();
    glDepthMask(GL_TRUE);
    for (const auto& m : meshes_)
        if (opaque(m.material)) drawMesh(m, view, projection, orthographic);
    drawPrimitives(true);

    // Lines.
    lineProgram_->bind();
    for (const auto& b : lines_) {
        if (!b.visible || b.uploaded == 0) continue;
        const auto mvp = (projection * view * b.model).toFloat();
        lineProgram_->setUniformValue("mvp", QMatrix4x4(mvp.data()).transposed());
        // A batch with depth writes off, such as the response floor, leaves later lines on the
        // same plane free to win.
        glDepthMask(b.depthWrite ? GL_TRUE : GL_FALSE);
        glBindVertexArray(b.vao);
        glDrawArrays(GL_LINES, 0, b.uploaded);
    }
    glDepthMask(GL_TRUE);

    // Transparent surfaces, pushed back so that lines on them win the depth test.
    meshProgram_->bind();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset pushes translucent faces slightly back, so lines lying on them pass the LEQUAL
    // test.
    glPolygonOffset(1.0f, 2.0f);
    for (const auto& m : meshes_)
        if (!opaque(m.material)) drawMesh(m, view, projection, orthographic);
    drawPrimitives(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

}  // namespace tavrels::gui
