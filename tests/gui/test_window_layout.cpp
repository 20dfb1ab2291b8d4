// The window as it opens: every control with its name, text, hint, state
// and opacity, the areas in their places, texts that fit, Tab order and
// accessible names, and the help boxes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "kit/busy.h"
#include "kit/caption.h"
#include "kit/help_texts.h"
#include "window/startup.h"
#include "window_driver.h"

using namespace tavrels::gui;
using namespace tavrels::gui::testing;

namespace {

// The expected start state of one control, found by object name; opacity is the value that
// opacityOf reads.
struct ControlAtStart {
    const char* name;
    const char* text;   // nullptr: not checked
    const char* hint;   // nullptr: no hint
    bool enabled;       // its own flag
    int checked;        // -1: not a check box
    double opacity;
};

// clang-format off
const ControlAtStart kControls[] = {
    {"btn_cotas", "Importar", "Carregar Arquivo .txt", true, -1, 1},
    {"btn_reset_pg", "Resetar", "Resetar o Programa", false, -1, 0.5},
    {"btn_speed_img_question_load", nullptr, "Socorro", true, -1, 1},
    {"btn_speed_img_view_front", nullptr, "Vista Frontal", true, -1, 1},
    {"btn_speed_img_view_profile", nullptr, "Vista em Perfil", true, -1, 1},
    {"btn_speed_img_view_top", nullptr, "Vista Superior", true, -1, 1},
    {"btn_speed_img_view_3D", nullptr, "Vista 3D", true, -1, 1},
    {"btn_speed_img_question_viewport", nullptr, "Socorro", true, -1, 1},
    {"btn_reset_cr", "Resetar C.R.", "C.R.: Centro de Rotação", true, -1, 1},
    {"btn_checkbox_origem", "Origem", nullptr, true, 1, 1},
    {"btn_checkbox_OrthoView", "Visão Ortográfica", nullptr, false, 0, 0.5},
    {"btn_checkbox_mesh", "Mesh", nullptr, false, 0, 0.5},
    {"edit_paineis", "100", nullptr, false, -1, 0.5},
    {"lb_paineis", "Qtd. de Painéis Entre 2 Balizas:", nullptr, false, -1, 0.5},
    {"lb_total_paineis", "Total de Painéis: 0", nullptr, false, -1, 0.5},
    {"btn_checkbox_planodagua", "Plano de Linha D'agua", nullptr, false, 0, 0.5},
    {"btn_checkbox_StrokeCube", "Volume de Controle", nullptr, false, 1, 0.5},
    {"btn_checkbox_LCBeLCG", "CB, CG e CF", nullptr, false, 0, 0.5},
    {"btn_checkbox_corposub", "Corpo Submerso", nullptr, false, 1, 0.5},
    {"btn_checkbox_grade", "Grade 1 x 1", nullptr, false, 1, 0.5},
    {"btn_checkbox_ppPlot", "Perpendiculares", nullptr, false, 1, 0.5},
    {"btn_checkbox_mn", "Meia Nau", nullptr, false, 1, 0.5},
    {"btn_checkbox_base", "Linha de Base", nullptr, false, 1, 0.5},
    {"lb_viewport_posx", "X: ", nullptr, true, -1, 1},
    {"lb_viewport_posy", "Y: ", nullptr, true, -1, 1},
    {"lb_viewport_posz", "Z:", nullptr, true, -1, 1},
    {"lb_viewport_banda", "Banda: 0º", nullptr, true, -1, 1},
    {"lb_viewport_trim", "Trim: 0º", nullptr, true, -1, 1},
    {"panel_entry_data", "Dados de Entrada", nullptr, false, -1, 1},
    {"edit_calado", "0", nullptr, true, -1, 1},
    {"btn_checkbox_calado_maximo", "Calado Sem Trim", nullptr, true, 1, 1},
    {"btn_checkbox_desloc", "Deslocamento [Massa]", nullptr, true, 0, 1},
    {"edit_desloc", "0", nullptr, false, -1, 1},
    {"edit_dens", "1,025", nullptr, true, -1, 1},
    {"btn_checkbox_trim_livre", "Trim Livre", nullptr, true, 1, 1},
    {"btn_checkbox_trim_fixo", "Trim Fixo", nullptr, true, 0, 1},
    {"edit_trim_fixo", "0", nullptr, false, -1, 1},
    {"edit_CGx", "0", nullptr, true, -1, 1},
    {"edit_CGy", "0", nullptr, false, -1, 1},
    {"edit_CGz", "0", nullptr, true, -1, 1},
    {"btn_checkbox_pp_wl", "Fixar nos Limites do Lwl Inicial", nullptr, true, 1, 1},
    {"btn_checkbox_pp", "", nullptr, true, 0, 1},
    {"edit_ap", "0", nullptr, false, -1, 1},
    {"edit_fp", "0", nullptr, false, -1, 1},
    {"btn_entry_data_apply", "Aplicar", "Aplicar os Dados de Entrada", true, -1, 1},
    {"btn_entry_data_change", "Alterar", "Alterar os Dados de Entrada", false, -1, 1},
    {"btn_checkbox_analise", "Análise Equilíbrio", nullptr, true, 0, 1},
    {"btn_speed_img_question_arfagem", nullptr, "Socorro", true, -1, 1},
    {"btn_speed_image_question_CG", nullptr, "Socorro", true, -1, 1},
    {"panel_rotate", "Análise a Grandes Ângulos", nullptr, false, -1, 1},
    {"edit_De", "0", nullptr, true, -1, 1},
    {"edit_Ate", "180", nullptr, true, -1, 1},
    {"edit_Passo", "5", nullptr, true, -1, 1},
    {"edit_timer", "1", nullptr, true, -1, 1},
    {"btn_rotate", "Iniciar", "Iniciar Análise a Grandes Ângulos", true, -1, 1},
    {"btn_rotate_stop", "Parar", "Parar Análise a Grandes Ângulos", false, -1, 0.5},
    {"panel_IMO", "Critérios da IMO", nullptr, false, -1, 1},
    {"btn_checkbox_IMO_original", "Critérios Originais", nullptr, true, 1, 1},
    {"btn_checkbox_IMO_pers", "Critérios Personalizados", nullptr, true, 0, 1},
    {"panel_IMO_pers", nullptr, nullptr, false, -1, 1},
    {"edit_cr1_de", "0", nullptr, true, -1, 1},
    {"edit_cr1_ate", "30", nullptr, true, -1, 1},
    {"edit_cr1_valor", "0,055", nullptr, true, -1, 1},
    {"edit_cr2_de", "0", nullptr, true, -1, 1},
    {"edit_cr2_ate", "40", nullptr, true, -1, 1},
    {"edit_cr2_valor", "0,090", nullptr, true, -1, 1},
    {"edit_cr3_de", "30", nullptr, true, -1, 1},
    {"edit_cr3_ate", "40", nullptr, true, -1, 1},
    {"edit_cr3_valor", "0,030", nullptr, true, -1, 1},
    {"edit_cr4_em", "30", nullptr, true, -1, 1},
    {"edit_cr4_valor", "0,20", nullptr, true, -1, 1},
    {"edit_cr5_valor", "30", nullptr, true, -1, 1},
    {"edit_cr6_valor", "0,15", nullptr, true, -1, 1},
    {"btn_IMO", "Analisar", "Iniciar Análise a Grandes Ângulos", true, -1, 1},
    {"btn_speed_img_question_IMO", nullptr, "Socorro", true, -1, 1},
    {"panel_txtbox", "Resultados dos Critérios da IMO", nullptr, true, -1, 1},
    {"btn_checkbox_DH", "Dados Hidrostáticos", nullptr, false, 1, 1},
    {"btn_checkbox_DHD", "Dados Hidrost. Detalhados", nullptr, false, 0, 1},
    {"btn_checkbox_AE", "Análise de Estabilidade", nullptr, false, 0, 1},
    {"btn_checkbox_graph", "Gráficos", nullptr, false, 0, 1},
    {"btn_speed_img_question_results", nullptr, "Socorro", true, -1, 1},
    {"btn_speed_img_question_results_2", nullptr, "Socorro", true, -1, 1},
    {"panel_results_export", "Exportar", nullptr, false, -1, 1},
    {"btn_export_itemlist", "      Itens", nullptr, true, -1, 1},
    {"btn_checkbox_export_coluna", "Colunas", nullptr, true, 1, 1},
    {"btn_checkbox_export_linha", "Linhas", nullptr, true, 0, 1},
    {"btn_export", "Exportar", nullptr, true, -1, 1},
};
// clang-format on

QString textOf(const QWidget* w) {
    // Buttons are tried first, then labels, edits and group-box titles. Any other widget yields an
    // empty text.
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return QString();
}

// Collects the horizontal header texts, column by column, for comparison with a list.
QStringList headers(const QTableWidget* t) {
    QStringList l;
    for (int c = 0; c < t->columnCount(); ++c) l << t->horizontalHeaderItem(c)->text();
    return l;
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
public:
    // Must run before QTEST_MAIN constructs the application.
    static void initMain() { configureBeforeApplication(); }

private slots:
    void initTestCase() { configureApplication(*qApp); }

    // Each row of kControls is checked against the freshly opened window. Then the tables, the
    // timer and the areas shown at start are checked.
    void everyControlStartsWithItsTextHintStateAndOpacity() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        for (const ControlAtStart& c : kControls) {
            const QWidget* ctl = find(w, QLatin1String(c.name));
            // The object name prefixes every failure text, so a failure names the control.
            const QByteArray where = QByteArray(c.name);
            if (c.text) QVERIFY2(textOf(ctl) == QString::fromUtf8(c.text), where + " text: " + textOf(ctl).toUtf8());
            // A null hint means that the tooltip must be empty, not merely unchecked.
            QVERIFY2(ctl->toolTip() == (c.hint ? QString::fromUtf8(c.hint) : QString()), where + " hint");
            QVERIFY2(ownEnabled(ctl) == c.enabled, where + " enabled");
            // Only rows with a check value of 0 or 1 are read as buttons.
            if (c.checked >= 0)
                QVERIFY2(qobject_cast<const QAbstractButton*>(ctl)->isChecked() == (c.checked == 1), where + " checked");
            // Opacities are doubles, so they are compared with qFuzzyCompare.
            QVERIFY2(qFuzzyCompare(opacityOf(ctl), c.opacity), where + " opacity");
        }
        QCOMPARE(t.window.windowTitle(), QString::fromUtf8("Tavrel\"s - Quilvara em Monocascos - NORVE"));
        QCOMPARE(t.window.objectName(), QStringLiteral("TForm1"));

        // The hydrostatic table has 28 rows with fixed names in its first column, and it is the
        // only table visible at start.
        auto* dh = find<QTableWidget>(w, "StringGrid_DadosHid");
        QCOMPARE(dh->rowCount(), 28);
        QCOMPARE(headers(dh), (QStringList{"Propriedade", "Valor"}));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 0, 0), QStringLiteral("Loa"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 12, 0), QStringLiteral("Calado Absoluto"));
        QCOMPARE(cell(w, "StringGrid_DadosHid", 27, 0), QStringLiteral("GMt (Corrig.)"));
        QVERIFY(dh->isVisible());
        auto* dhd = find<QTableWidget>(w, "StringGrid_DadosHid_Detalh");
        QCOMPARE(headers(dhd), (QStringList{"Posição X", "SAC(X)", "Centroide Ysub", "Centroide Zsub", "Perimetro Sub."}));
        QVERIFY(!dhd->isVisible());
        auto* ae = find<QTableWidget>(w, "StringGrid_Analise_Estabil");
        QCOMPARE(headers(ae), (QStringList{"Ângulo [º]", "GZ", "Desloc. [Vol]", "Desloc. [Massa]", "LCB a.p.E.P.",
                                           "LCB a.p.O.", "TCB", "VCB a.p.O.", "Trim [º]"}));
        // The stability table starts with 4 rows and is hidden, like the detailed table.
        QCOMPARE(ae->rowCount(), 4);
        QVERIFY(!ae->isVisible());

        // findChild yields null if the timer is missing, so the check fails on absence instead of
        // dereferencing null.
        auto* timer = t.window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer && !timer->isActive());
        QCOMPARE(timer->interval(), 1);
        // At start the 3D viewer and panel_NORVE are visible, while the graphs, the analysis panel
        // and the second viewport are hidden.
        QVERIFY(find(w, "Viewport3D1")->isVisible());
        QVERIFY(!find(w, "rect_panel_viewport_graphs")->isVisible());
        QVERIFY(!find(w, "panel_analise")->isVisible());
        QVERIFY(!find(w, "panel_viewport_2")->isVisible());
        QVERIFY(find(w, "panel_NORVE")->isVisible());
        // Saves an image of the empty window under the name "01-empty".
        screenshot(&t.window, QStringLiteral("01-empty"));
    }

    void areasKeepTheirPlacesAndAnchorsOnResize() {
        WindowUnderTest t;
        const QWidget* w = &t.window;
        // At the start size the right column fills 272 + 608 = 880, leaving a 5-pixel margin to
        // 885. The results start at 5 + 362 + 5 = 372 and end at 372 + 133 = 505, which is 510 −
        // 5.
        QCOMPARE(t.window.centralWidget()->size(), QSize(885, 510));
        QCOMPARE(find(w, "panel_scrollbox")->geometry(), QRect(5, 5, 260, 500));
        QCOMPARE(find(w, "panel_viewport")->geometry(), QRect(272, 5, 608, 362));
        QCOMPARE(find(w, "panel_results")->geometry(), QRect(272, 372, 608, 133));
        // The analysis panel and the second viewport occupy the same places as the input column
        // and the viewer area.
        QCOMPARE(find(w, "panel_analise")->geometry(), QRect(5, 5, 260, 500));
        QCOMPARE(find(w, "panel_viewport_2")->geometry(), QRect(272, 5, 608, 500));

        // The window grows by 400 in width and 300 in height.
        t.window.resize(1285, 810);
        // Waits until the resize has been processed before geometries are read.
        QTRY_COMPARE(t.window.centralWidget()->size(), QSize(1285, 810));
        // The column's panels stand in two columns (they would not fit one
        // under the other), the second as wide as the IMO report would like
        // while the right-hand side keeps its start width; half the height
        // beyond the start goes to the tables.
        QCOMPARE(find(w, "panel_scrollbox")->geometry(), QRect(5, 5, 660, 800));
        // The right side keeps its 608 width and moves to 272 + 400 = 672. The viewer takes half
        // of the extra 300, so 362 + 150 = 512. The results become 133 + 150 = 283 tall and start
        // at 5 + 512 + 5 = 522.
        QCOMPARE(find(w, "panel_viewport")->geometry(), QRect(672, 5, 608, 512));
        QCOMPARE(find(w, "panel_results")->geometry(), QRect(672, 522, 608, 283));
        QCOMPARE(find(w, "panel_viewport_2")->geometry(), QRect(672, 5, 608, 800));
    }

    void everyTextFitsItsControl() {
        WindowUnderTest t;
        // Loading a hull first puts the longest texts in place.
        t.importFile(sample("box_barge.txt"));  // the longest texts appear once a hull is loaded
        const auto* scroll = find<QScrollArea>(&t.window, "ScrollBox1");
        // Only logs the minimum sizes of these panels, for diagnosis. Nothing here is asserted.
        for (const char* panel : {"panel_entry", "panel_entry_data", "layout_rotate", "layout_IMO"})
            qInfo() << panel << find(&t.window, QLatin1String(panel))->minimumSizeHint();
        // The input column must fit the scroll area's viewport, so no horizontal scrolling is
        // needed.
        QVERIFY2(scroll->widget()->width() <= scroll->viewport()->width(),
                 qPrintable(QStringLiteral("the input column is %1 wide in a box of %2")
                                .arg(scroll->widget()->width())
                                .arg(scroll->viewport()->width())));

        // Checks every visible button or label with text. Word-wrapped labels are skipped because
        // they can reflow into less width.
        for (QWidget* c : t.window.findChildren<QWidget*>()) {
            if (!c->isVisible()) continue;
            const bool hasText = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c);
            if (!hasText || textOf(c).isEmpty()) continue;
            if (auto* l = qobject_cast<QLabel*>(c); l && l->wordWrap()) continue;
            // The width must reach the minimum hint and be no more than one pixel short of the
            // size hint.
            QVERIFY2(c->width() >= c->minimumSizeHint().width() && c->width() >= c->sizeHint().width() - 1,
                     qPrintable(c->objectName() + QStringLiteral(" '") + textOf(c) + QStringLiteral("' is clipped")));
            // Inside the panel that holds it.
            const QRect inParent(c->mapTo(c->parentWidget(), QPoint(0, 0)), c->size());
            QVERIFY2(c->parentWidget()->rect().contains(inParent),
                     qPrintable(c->objectName() + QStringLiteral(" '") + textOf(c) + QStringLiteral("' leaves its panel")));
        }
    }

    void helpButtonsShowTheirTitledBoxesAndRestoreTheTitle() {
        struct Case {
            const char* button;
            // The help entry whose title and text the button must show.
            help::Help help;
        };
        const Case cases[] = {
            {"btn_speed_img_question_load", help::kLoad},
            {"btn_speed_img_question_results", help::kResults},
            {"btn_speed_img_question_results_2", help::kResults2},
            {"btn_speed_img_question_arfagem", help::kArfagem},
            {"btn_speed_img_question_IMO", help::kImo},
            {"btn_speed_image_question_CG", help::kCG},
            {"btn_speed_img_question_viewport", help::kViewport},
        };
        WindowUnderTest t;
        // Before any titled box the application has its own title.
        QCOMPARE(t.platform.applicationTitle(), QStringLiteral("Tavrels"));
        // The condition and IMO panels (and their help) open with a hull and a condition.
        t.importFile(sample("box_barge.txt"));
        type(&t.window, "edit_calado", QStringLiteral("4"));
        type(&t.window, "edit_CGx", QStringLiteral("50"));
        click(&t.window, "btn_entry_data_apply");
        // Both panels are forced on, so that clicks reach the help buttons inside them whatever
        // state the apply left.
        find(&t.window, "panel_IMO")->setEnabled(true);
        find(&t.window, "panel_entry_data")->setEnabled(true);
        for (const Case& c : cases) {
            // Cleared per button, so the count of one belongs to this click.
            t.platform.clear();
            click(&t.window, c.button);
            QVERIFY2(t.platform.messages.size() == 1, c.button);
            QCOMPARE(t.platform.last().title, help::title(c.help));
            QCOMPARE(t.platform.last().text, help::text(c.help));
            // After each titled help box, the application title is the caption text.
            QCOMPARE(t.platform.applicationTitle(), captionText());
        }
        // Spot checks on the help texts themselves: a fragment of the CG help, and three carriage
        // returns in the viewport help.
        QVERIFY(help::text(help::kCG).contains(QStringLiteral("banda/trim,  o CG")));
        QCOMPARE(help::text(help::kViewport).count(QLatin1Char('\r')), 3);
    }

    void tabRunsThroughThePanelsInOrderAndEveryControlHasAName() {
        WindowUnderTest t;
        t.importFile(sample("box_barge.txt"));
        const QWidget* w = &t.window;
        // Focus chain: the input column top to bottom, then the viewer, then the results.
        const char* order[] = {"btn_reset_pg",        "btn_checkbox_origem", "btn_checkbox_base",
                               "edit_paineis",      "btn_checkbox_calado_maximo", "edit_calado",  "edit_dens",
                               "edit_CGx",          "edit_CGz",            "btn_entry_data_apply", "btn_checkbox_analise",
                               "btn_speed_img_view_front", "btn_speed_img_question_viewport"};
        // Focus starts on the first entry of the order, so reached begins at 1.
        QWidget* cur = find(w, "btn_reset_pg");
        cur->setFocus();
        QTRY_VERIFY(cur->hasFocus());
        int reached = 1;
        // Up to 200 Tab presses. The listed controls must come in this sequence, but other
        // controls may take focus between them.
        for (int steps = 0; steps < 200 && reached < int(std::size(order)); ++steps) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String(order[reached]))
                ++reached;
        }
        // A failure names the first entry of the order that was never reached.
        QVERIFY2(reached == int(std::size(order)), order[std::min<int>(reached, int(std::size(order)) - 1)]);

        for (QWidget* c : t.window.findChildren<QWidget*>()) {
            // Every line edit needs an accessible name, since it has no visible caption of its
            // own.
            if (auto* e = qobject_cast<QLineEdit*>(c))
                QVERIFY2(!e->accessibleName().isEmpty(), qPrintable(e->objectName()));
            // Every named button needs either visible text or an accessible name; image-only
            // buttons and btn_checkbox_pp, whose text is empty, rely on the latter.
            if (auto* b = qobject_cast<QAbstractButton*>(c); b && !b->objectName().isEmpty())
                QVERIFY2(!b->text().trimmed().isEmpty() || !b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        }
    }
};

// Constructs the application after initMain and runs the layout slots.
QTEST_MAIN(WindowLayoutTest)
#include "test_window_layout.moc"
