#include "window/ProjectFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <charconv>

#include "kit/caption.h"
#include "kit/numbers.h"
#include "kit/widgets.h"
#include "window/AnalysisPanel.h"
#include "window/ConditionPanel.h"
#include "window/HullPanel.h"
#include "window/ImoPanel.h"
#include "window/MainWindow.h"
#include "window/SweepPanel.h"

namespace tavrels::gui {

namespace {

const QString kFilter = QStringLiteral("Projetos do Tavrels (*.tavrels)");

// A number as an edit shows it: the shortest text that reads back as the
// same value, with the window's decimal comma.
QString editText(double v) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    QString s = ec == std::errc{} ? QString::fromLatin1(buf, int(end - buf)) : QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QList<QLineEdit*> gridEdits(const AnalysisPanel* a) {
    return {a->edit_de_calado,     a->edit_ate_calado, a->edit_passo_calado, a->edit_de_trim,
            a->edit_ate_trim,      a->edit_passo_trim, a->edit_analise_banda, a->edit_analise_dens,
            a->edit_analise_LCG,   a->edit_analise_TCG, a->edit_analise_VCG, a->edit_analise_desloc};
}

QList<QLineEdit*> sweepEdits(const SweepPanel* s) { return {s->edit_De, s->edit_Ate, s->edit_Passo, s->edit_timer}; }

}  // namespace

ProjectFile::ProjectFile(MainWindow& window) : QObject(&window), w_(window) {
    HullPanel* hull = w_.hullPanel();
    btn_salvar_projeto = makeButton(hull, "btn_salvar_projeto", QStringLiteral("Salvar Projeto..."),
                                    QStringLiteral("Salvar o projeto (Ctrl+S)"));
    btn_abrir_projeto = makeButton(hull, "btn_abrir_projeto", QStringLiteral("Abrir Projeto..."),
                                   QStringLiteral("Abrir um projeto (Ctrl+O)"));
    // Below the panel's own rows, so that its layout stays as it is.
    if (auto* g = qobject_cast<QGridLayout*>(hull->layout())) {
        auto* row = new QHBoxLayout;
        row->addWidget(btn_abrir_projeto, 1);
        row->addWidget(btn_salvar_projeto, 1);
        g->addLayout(row, g->rowCount(), 0, 1, g->columnCount());
    }
    connect(btn_salvar_projeto, &QPushButton::clicked, this, &ProjectFile::btn_salvar_projetoClick);
    connect(btn_abrir_projeto, &QPushButton::clicked, this, &ProjectFile::btn_abrir_projetoClick);
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &w_);
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &w_);
    connect(save, &QShortcut::activated, this, &ProjectFile::btn_salvar_projetoClick);
    connect(open, &QShortcut::activated, this, &ProjectFile::btn_abrir_projetoClick);

    // Whatever the user changes marks the project as modified.
    for (QWidget* panel : std::initializer_list<QWidget*>{w_.conditionPanel(), w_.sweepPanel(), w_.imoPanel(),
                                                          w_.panelAnalise()}) {
        for (QLineEdit* e : panel->findChildren<QLineEdit*>())
            connect(e, &QLineEdit::textChanged, this, &ProjectFile::refreshCaption);
        for (QCheckBox* b : panel->findChildren<QCheckBox*>())
            connect(b, &QCheckBox::toggled, this, &ProjectFile::refreshCaption);
    }
    connect(w_.conditionPanel(), &ConditionPanel::itemsChanged, this, &ProjectFile::refreshCaption);
    connect(&w_, &MainWindow::stateChanged, this, [this] {
        rememberOffsets();
        refreshCaption();
    });
}

void ProjectFile::rememberOffsets() {
    const std::string& name = w_.state().hull.filename;
    if (opening_ || name == offsetsName_) return;
    offsetsName_ = name;
    offsets_.clear();
    if (name.empty()) return;
    // The file was just imported whole; read again, it is what the project keeps.
    QFile f(QFile::decodeName(name.c_str()));
    if (f.size() <= qint64(kMaxOffsetsFileBytes) && f.open(QIODevice::ReadOnly)) offsets_ = f.readAll().toStdString();
}

Project ProjectFile::fromWindow() const {
    Project p;
    p.offsetsName = offsetsName_;
    p.offsets = offsets_;
    ConditionPanel* c = w_.conditionPanel();
    p.condition = c->readInputs();
    p.condition.itens = c->items();
    p.applied = w_.state().cond.applied;
    const QList<QLineEdit*> sweep = sweepEdits(w_.sweepPanel());
    for (int k = 0; k < sweep.size(); ++k) p.sweep[std::size_t(k)] = sweep[k]->text().toStdString();
    p.imoOriginal = w_.imoPanel()->btn_checkbox_IMO_original->isChecked();
    const QList<QLineEdit*> imo = w_.imoPanel()->criterionEdits();
    for (int k = 0; k < imo.size() && k < int(p.imo.size()); ++k) p.imo[std::size_t(k)] = imo[k]->text().toStdString();
    const QList<QLineEdit*> grid = gridEdits(w_.analysisPanel());
    for (int k = 0; k < grid.size(); ++k) p.grid[std::size_t(k)] = grid[k]->text().toStdString();
    return p;
}

QString ProjectFile::snapshot() const {
    QStringList parts;
    parts << QString::fromStdString(offsetsName_) << (w_.state().cond.applied ? QStringLiteral("1") : QStringLiteral("0"));
    for (QWidget* panel : std::initializer_list<QWidget*>{w_.conditionPanel(), w_.sweepPanel(), w_.imoPanel(),
                                                          w_.panelAnalise()}) {
        for (const QLineEdit* e : panel->findChildren<QLineEdit*>()) parts << e->text();
        for (const QCheckBox* b : panel->findChildren<QCheckBox*>())
            parts << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (const WeightItem& it : w_.conditionPanel()->items()) {
        parts << QString::fromStdString(it.name);
        for (double v : {it.mass, it.lcg, it.tcg, it.vcg, it.fsm, it.l, it.b, it.rhoL}) parts << editText(v);
        parts << (it.tank ? QStringLiteral("t") : QStringLiteral("s"));
    }
    return parts.join(QChar(0x1f));
}

bool ProjectFile::modified() const { return !path_.isEmpty() && snapshot() != saved_; }

void ProjectFile::refreshCaption() {
    if (opening_) return;
    QString caption = captionText();
    if (!path_.isEmpty()) {
        caption += QStringLiteral(" - ") + QFileInfo(path_).completeBaseName();
        if (modified()) caption += QLatin1Char('*');
    }
    if (w_.windowTitle() != caption) w_.setWindowTitle(caption);
}

bool ProjectFile::btn_salvar_projetoClick() {
    if (w_.state().hull.empty() || offsets_.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), QStringLiteral("Importe um casco antes de salvar o projeto."));
        return false;
    }
    QString target = path_;
    if (target.isEmpty()) {
        const QFileInfo offsets(QFile::decodeName(offsetsName_.c_str()));
        target = w_.platform().chooseFileToSave(QStringLiteral("Salvar Projeto"),
                                                offsets.completeBaseName() + QStringLiteral(".tavrels"), kFilter,
                                                QStringLiteral("tavrels"), offsets.absolutePath());
        if (target.isEmpty()) return false;
    }
    return save(target);
}

bool ProjectFile::save(const QString& target) {
    Project p;
    try {
        p = fromWindow();
    } catch (const NotANumber& e) {
        w_.platform().message(QStringLiteral("ERRO"), notANumberMessage(e.text));
        return false;
    }
    const std::string error = writeFileWhole(QFile::encodeName(target).toStdString(), writeProject(p));
    if (!error.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(error));
        return false;
    }
    path_ = target;
    saved_ = snapshot();
    refreshCaption();
    return true;
}

void ProjectFile::btn_abrir_projetoClick() {
    const QString chosen = w_.platform().chooseFileToOpen(kFilter, path_.isEmpty() ? QDir::currentPath()
                                                                                    : QFileInfo(path_).absolutePath());
    if (!chosen.isEmpty()) open(chosen);
}

bool ProjectFile::open(const QString& chosen) {
    // Everything is checked before the window changes: a refused project
    // leaves it as it was.
    const ProjectRead read = readProjectFile(QFile::encodeName(chosen).toStdString());
    std::string error = read.ok() ? checkProject(*read.project) : read.error;
    if (error.empty() && read.project->offsets.size() > kMaxOffsetsFileBytes)
        error = "As cotas do projeto são grandes demais.";
    QTemporaryDir tmp;
    QString offsetsFile;
    if (error.empty()) {
        if (!tmp.isValid()) error = "Não foi possível abrir o projeto: sem pasta temporária.";
        const QString name = QFileInfo(QFile::decodeName(read.project->offsetsName.c_str())).fileName();
        offsetsFile = tmp.filePath(name.isEmpty() ? QStringLiteral("cotas.txt") : name);
        QFile f(offsetsFile);
        if (error.empty() && (!f.open(QIODevice::WriteOnly) ||
                              f.write(read.project->offsets.data(), qint64(read.project->offsets.size())) !=
                                  qint64(read.project->offsets.size())))
            error = "Não foi possível abrir o projeto: " + QFile::encodeName(offsetsFile).toStdString();
    }
    if (!error.empty()) {
        w_.platform().message(QStringLiteral("ERRO"), QString::fromStdString(error));
        return false;
    }
    const Project& p = *read.project;
    opening_ = true;
    if (!w_.state().hull.empty()) w_.btn_reset_pgClick();
    // The offsets go through the import as a file of their own.
    const bool imported = w_.hullPanel()->importFile(offsetsFile);
    if (imported) {
        w_.state().hull.filename = p.offsetsName;
        offsetsName_ = p.offsetsName;
        offsets_ = p.offsets;
        toWindow(p);
        if (p.applied) w_.conditionPanel()->btn_entry_data_applyClick();
    }
    opening_ = false;
    if (!imported) return false;
    path_ = chosen;
    saved_ = snapshot();
    refreshCaption();
    return true;
}

void ProjectFile::toWindow(const Project& p) {
    ConditionPanel* c = w_.conditionPanel();
    const ConditionInputs& in = p.condition;
    c->btn_checkbox_itens->setChecked(false);
    if (in.immersion == ImmersionMode::Deslocamento)
        c->btn_checkbox_desloc->setChecked(true);
    else
        c->btn_checkbox_calado_maximo->setChecked(true);
    c->edit_calado->setText(editText(in.calado));
    c->edit_desloc->setText(editText(in.desloc));
    c->edit_dens->setText(editText(in.rho));
    if (in.trimLivre)
        c->btn_checkbox_trim_livre->setChecked(true);
    else
        c->btn_checkbox_trim_fixo->setChecked(true);
    c->edit_trim_fixo->setText(editText(in.trimFixo));
    c->edit_CGx->setText(editText(in.CGx));
    c->edit_CGy->setText(editText(in.CGy));
    c->edit_CGz->setText(editText(in.CGz));
    c->btn_checkbox_pp->setChecked(in.ppGiven);
    c->edit_ap->setText(editText(in.ap));
    c->edit_fp->setText(editText(in.fp));
    c->setItems(in.itens);
    c->btn_checkbox_itens->setChecked(in.usarItens);

    const QList<QLineEdit*> sweep = sweepEdits(w_.sweepPanel());
    for (int k = 0; k < sweep.size(); ++k) sweep[k]->setText(QString::fromStdString(p.sweep[std::size_t(k)]));
    ImoPanel* imo = w_.imoPanel();
    if (p.imoOriginal)
        imo->btn_checkbox_IMO_original->setChecked(true);
    else
        imo->btn_checkbox_IMO_pers->setChecked(true);
    const QList<QLineEdit*> crit = imo->criterionEdits();
    for (int k = 0; k < crit.size() && k < int(p.imo.size()); ++k)
        crit[k]->setText(QString::fromStdString(p.imo[std::size_t(k)]));
    const QList<QLineEdit*> grid = gridEdits(w_.analysisPanel());
    for (int k = 0; k < grid.size(); ++k) grid[k]->setText(QString::fromStdString(p.grid[std::size_t(k)]));
}

bool ProjectFile::mayClose() {
    if (!modified()) return true;
    switch (w_.platform().ask(QStringLiteral("Tavrels"), QStringLiteral("Salvar alterações no projeto?"))) {
    case Platform::Answer::yes:
        return btn_salvar_projetoClick();
    case Platform::Answer::no:
        return true;
    case Platform::Answer::cancel:
        break;
    }
    return false;
}

}  // namespace tavrels::gui
