#pragma once
// The hull viewer (Viewport3D1): the hull's lines, panel mesh, water plane,
// control-volume box, grid and markers, from the analysis state, with the
// mouse's orbit, pan and zoom and the readout of the flat views.
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis_state.h"
#include "app/ship_spaces.h"
#include "gl/Viewport3D.h"
#include "viewer/scene.h"

namespace tavrels::gui {

class HullViewport : public Viewport3D {
    Q_OBJECT
public:
    explicit HullViewport(AnalysisState& state, QWidget* parent = nullptr);

    // The analysis state changed (a condition, a heel step, "Alterar"):
    // rebuild the lines, move the panel mesh, the water plane, the box.
    // While the view is hidden (the chart in its place) nothing is rebuilt:
    // the scene is brought up to date when it is shown again.
    void refresh();
    // How many times the scene has been rebuilt from the state.
    std::size_t rebuilds() const { return rebuilds_; }
    // Scene set-up for a freshly imported hull: grid, marker sizes, box (the
    // camera constants are in the state already).
    void newHull();

    // View buttons: flags, orthographic mode, camera, box.
    void setView(viewer::View v);
    viewer::View view() const { return options_.view; }
    // "Visão Ortográfica".
    void setOrthographic(bool on);
    // "Resetar C.R.".
    void resetCentreOfRotation();

    // Display check boxes.
    void setOrigem(bool on);
    void setPlotCorpoSub(bool on);
    void setPlotPPs(bool on);
    void setPlotBase(bool on);
    void setPlotMN(bool on);
    void setBoxVisible(bool on);
    void setMarkersVisible(bool on);
    void setGridVisible(bool on);
    void setWaterPlane(bool on);
    const viewer::LineOptions& lineOptions() const { return options_; }
    const viewer::SceneSetup& setup() const { return setup_; }

    // The panel mesh with a panels between two stations (a already
    // validated); returns the number of triangles (0 without a hull).
    std::size_t buildPanelMesh(int a);
    void clearPanelMesh();
    std::size_t meshTriangles() const;

    viewer::HullExtent extent() const;

    // The ship's compartments (outlines) and openings (crosses), drawn while
    // "Compartimentos" is checked.
    void setSpaces(const ShipSpaces& spaces);
    void setSpacesVisible(bool on);
    // A damage case: its holed compartments in red and the water plane at
    // its equilibrium in place of the intact one; null: the intact view.
    void showDamage(const DamageResult* result);
    bool damageShown() const { return damage_.has_value(); }
    // The lines drawn of the spaces (scene axes), for tests.
    const std::vector<viewer::SceneLine>& spaceLines() const { return spaceLines_; }

signals:
    // The readout labels' texts, in the flat views.
    void readoutChanged(const QString& x, const QString& y, const QString& z);

protected:
    void beforeRender() override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The camera's values live in the analysis state (the window's import and
    // reset write them there); the rig is their working copy.
    void pullCamera();
    void pushCamera();
    void rebuildLines();
    void rebuildBox();
    void rebuildGrid();
    void rebuildWaterPlane();
    void uploadPanelMesh();
    void updateSurfaces();
    void rebuildSpaces();
    bool damagedWater() const;

    AnalysisState& state_;
    viewer::LineOptions options_;
    viewer::SceneSetup setup_ = viewer::defaultSetup();
    bool boxVisible_ = true, markersVisible_ = false, gridVisible_ = true, waterPlane_ = false;
    double gridOpacity_ = 0.6;
    std::vector<viewer::SceneLine> scratch_;
    int gridBatch_ = -1, boxBatch_ = -1, hullBatch_ = -1;
    int hullMesh_ = -1, waterMesh_ = -1;
    struct Damage {
        std::set<std::string> flooded;
        double heel = 0.0, trim = 0.0, draftAP = 0.0;
    };
    ShipSpaces spaces_;
    bool spacesVisible_ = false;
    std::optional<Damage> damage_;
    std::vector<viewer::SceneLine> spaceLines_;
    int spacesBatch_ = -1, damageWaterMesh_ = -1, floodedMesh_ = -1;
    bool stale_ = false;  // the state changed while the view was hidden
    std::size_t rebuilds_ = 0;
};

}  // namespace tavrels::gui
