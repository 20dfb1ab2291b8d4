#pragma once
// "Importar" of the hull panel, above the panels a new hull changes: the
// viewer, the results, the condition panel.
#include <QObject>
#include <QString>

#include "geometry/offsets.h"
#include "window/WindowParts.h"

namespace tavrels::gui {

class HullImport : public QObject {
    Q_OBJECT
public:
    HullImport(const WindowParts& parts, QObject* parent);

    // Imports `path` as "Importar" does once the user has chosen it. False
    // when the file is refused (its message has been shown, the hull stays empty).
    bool importFile(const QString& path);
    // What the window shows of a hull just put into the state (by the import
    // or by opening a project): its dimensions, the camera, the scene, the
    // draft range proposed to the analysis.
    void showImported(const DraftRange& range);

public slots:
    void btn_cotasClick();

private:
    const WindowParts& w_;
};

}  // namespace tavrels::gui
