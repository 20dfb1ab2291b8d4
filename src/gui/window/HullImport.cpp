// "Importar": the offsets or an STL mesh read by the core into the state,
// and what the window shows of a hull just loaded (its dimensions, the
// camera and the scene, the controls of the "hull loaded" stage).
#include "window/HullImport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "app/window_state.h"
#include "geometry/hull_file.h"
#include "app/load_import.h"
#include "kit/busy.h"
#include "kit/numbers.h"
#include "window/HullPanel.h"
#include "window/ResultTables.h"
#include "window/ViewportPanel.h"

namespace tavrels::gui {

HullImport::HullImport(const WindowParts& parts, QObject* parent) : QObject(parent), w_(parts) {
    connect(w_.hullPanel()->btn_cotas, &QPushButton::clicked, this, &HullImport::btn_cotasClick);
}

void HullImport::btn_cotasClick() {
    QString path;
    {
        // Nothing else can start while the dialog is open.
        BusyState busy({w_.panelScrollbox(), w_.panelViewport(), w_.panelResults()}, false);
        path = w_.platform().chooseFileToOpen(QStringLiteral("Cascos (*.txt *.stl *.STL);;Text files (*.txt*);;STL (*.stl *.STL)"),
                                              QDir::currentPath());
    }
    if (path.isEmpty()) return;
    importFile(path);
}

bool HullImport::importFile(const QString& path) {
    HullPanel& p = *w_.hullPanel();
    ViewportPanel* vp = w_.viewportPanel();
    vp->btn_speed_img_view_3DClick();
    AnalysisState& st = w_.state();
    const QString full = QFileInfo(path).absoluteFilePath();
    const std::string file = QFile::encodeName(full).toStdString();
    HullFileOptions options;
    options.keepOrder = p.btn_checkbox_manter_ordem->isChecked();
    if (isStlPath(file)) {
        // The core refuses a scale that is not positive; a text that is no number stops here.
        const std::optional<double> scale = parseNumber(p.edit_escala->text());
        if (!scale) {
            w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(p.edit_escala->text()));
            return false;
        }
        options.slice.scale = *scale;
    }
    ImportResult r = importHull(file, st.cond.T0, options);
    if (!r.ok()) {
        const QString msg = QString::fromStdString(r.error);
        if (r.error == kMsgInvalidCharacter)
            w_.platform().untitledMessage(msg);
        else
            w_.platform().message(QStringLiteral("ERRO"), msg);
        return false;
    }
    const DraftRange range = r.imported->proposedDraftRange;
    loadImport(st, std::move(*r.imported));
    st.hull.filename = full.toStdString();
    showImported(range);
    return true;
}

void HullImport::showImported(const DraftRange& range) {
    HullPanel& p = *w_.hullPanel();
    AnalysisState& st = w_.state();
    ViewportPanel* vp = w_.viewportPanel();
    w_.resultTables()->showHullDimensions();
    cameraConstants(st.viewer, st.hull.Loa);
    w_.proposeDraftRange(range);
    vp->newHullScene();
    vp->btn_speed_img_view_3DClick();
    p.openHullStage();
    setUsable(w_.panelEntryData(), true);
    w_.notifyStateChanged();
}

}  // namespace tavrels::gui
