#pragma once
// A small OpenGL 3.3 core renderer shared by the viewers: batches of coloured
// lines, lit two-sided triangle meshes with transparency, and generated
// primitives (sphere, cone, cylinder). Data can be handed over at any time;
// it is uploaded at the next frame, inside the widget's GL context.
//
// Order of a frame: opaque meshes and primitives, then the lines, then the
// transparent meshes and primitives (pushed back a little in depth so that
// lines lying on a surface stay visible over it).
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "viewer/math3d.h"
#include "viewer/scene.h"

namespace tavrels::gui {

class SceneRenderer : protected QOpenGLFunctions_3_3_Core {
public:
    enum class Shape : std::uint8_t { sphere, cone, cylinder };

    struct Material {
        std::uint32_t argb = 0xFF696969;
        float opacity = 1.0f;
        float shininess = 5.0f;
    };

    // A primitive of unit width, height and depth centred at its origin; the
    // cone's apex points to scene -Y (up).
    struct PrimitiveDraw {
        Shape shape = Shape::sphere;
        viewer::Mat4 model;  // unit primitive -> world
        Material material;
    };

    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Inside the GL context: initializeGL and the context's teardown.
    void initialize();
    void release();
    bool initialized() const { return initialized_; }

    // Line batches, drawn in the order they were added.
    int addLineBatch();
    void setLines(int batch, const std::vector<viewer::SceneLine>& lines);
    void setLineBatchVisible(int batch, bool visible);
    // A batch that writes no depth lies under whatever is drawn on it later
    // (a floor grid under the lines drawn on the floor).
    void setLineBatchDepthWrite(int batch, bool write);
    void setLineBatchModel(int batch, const viewer::Mat4& model);  // batch -> world

    // Meshes: three vertices per triangle, one normal per vertex.
    int addMesh();
    void setMesh(int mesh, const std::vector<TPoint3D>& vertices, const std::vector<TPoint3D>& normals);
    void clearMesh(int mesh);
    void setMeshMaterial(int mesh, const Material& m);
    void setMeshVisible(int mesh, bool visible);
    void setMeshModel(int mesh, const viewer::Mat4& model);
    std::size_t meshVertexCount(int mesh) const;

    void setPrimitives(std::vector<PrimitiveDraw> primitives);

    void setBackground(std::uint32_t argb) { background_ = argb; }

    // view: world -> GL eye space; projection: eye -> clip.
    void render(const viewer::Mat4& view, const viewer::Mat4& projection, bool orthographic);

private:
    struct LineBatch {
        std::vector<float> data;  // x y z r g b a per vertex
        bool dirty = true, visible = true, depthWrite = true;
        viewer::Mat4 model;
        unsigned vao = 0, vbo = 0;
        int uploaded = 0;
    };
    struct Mesh {
        std::vector<float> data;  // x y z nx ny nz per vertex
        bool dirty = true, visible = true;
        Material material;
        viewer::Mat4 model;
        unsigned vao = 0, vbo = 0;
        int uploaded = 0;
    };

    void uploadLines(LineBatch& b);
    void uploadMesh(Mesh& m);
    void drawMesh(const Mesh& m, const viewer::Mat4& view, const viewer::Mat4& projection, bool orthographic);
    void drawSolid(unsigned vao, int count, const viewer::Mat4& model, const Material& mat,
                   const viewer::Mat4& view, const viewer::Mat4& projection, bool orthographic);

    bool initialized_ = false;
    std::unique_ptr<QOpenGLShaderProgram> lineProgram_, meshProgram_;
    std::vector<LineBatch> lines_;
    std::vector<Mesh> meshes_;
    std::vector<Mesh> shapes_;  // sphere, cone, cylinder
    std::vector<PrimitiveDraw> primitives_;
    std::uint32_t background_ = viewer::colour::steelBlue;
};

// The unit primitives as triangle lists with normals (exposed for tests).
void unitShape(SceneRenderer::Shape shape, std::vector<TPoint3D>& vertices, std::vector<TPoint3D>& normals);

}  // namespace tavrels::gui
