#pragma once
// The project file in the window: "Salvar Projeto..." (Ctrl+S) and "Abrir
// Projeto..." (Ctrl+O) in "Entrada do Navio", the caption with the project's
// name and an asterisk while its inputs differ from the saved ones, and the
// question on closing with unsaved changes; "Navio..." for the ship's
// identification the booklet's cover shows. Reading, writing and checking a
// project are the core's (app/project.h); this class moves inputs between
// the panels and a Project.
#include <QObject>
#include <QString>
#include <optional>

#include "app/project.h"

class QLineEdit;
class QPushButton;

namespace tavrels::gui {

class WindowParts;

class ProjectFile : public QObject {
    Q_OBJECT
public:
    explicit ProjectFile(const WindowParts& window);

    QPushButton* btn_salvar_projeto;
    QPushButton* btn_abrir_projeto;
    QPushButton* btn_navio;

    // The project open (its path), empty before one is saved or opened.
    const QString& path() const { return path_; }
    bool modified() const;
    // Closing or opening another project: true when the project may go
    // (saved, or the user said so); never while a project is being opened.
    bool mayClose();
    // The ship's identification ("Navio...").
    const ShipIdentification& ship() const { return ship_; }

public slots:
    bool btn_salvar_projetoClick();
    void btn_abrir_projetoClick();
    // Opens `path` as "Abrir Projeto..." does once it is chosen.
    bool open(const QString& path);
    void refreshCaption();
    void btn_navioClick();

private:
    // The window's inputs as a project; throws NotANumber on an edit that is not a number.
    Project fromWindow() const;
    void toWindow(const Project& p);
    // Every input as one text, to tell whether anything changed since the save.
    QString snapshot() const;
    void rememberOffsets();
    bool save(const QString& path);
    // The edit a field of the file comes from (null for the condition's).
    QLineEdit* editOf(const std::string& key) const;
    OpenedProject prepareOffThread(const QString& path);

    const WindowParts& w_;
    QString path_;
    QString saved_;
    // The offsets of the hull imported, kept so that a project stands alone.
    std::string offsetsName_, offsets_;
    HullFileOptions importOptions_;
    // The project as opened (its hull's bytes aside): what the window does
    // not show (the kind of hull it records) is written back as it was read.
    // The conditions are the selector's (ConditionList).
    std::optional<Project> opened_;
    ShipIdentification ship_;
    // Bumped by every change of the ship's spaces, which mark the project changed.
    int spacesEdits_ = 0;
    bool opening_ = false;
};

}  // namespace tavrels::gui
