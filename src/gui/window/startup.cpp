#include "window/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSurfaceFormat>
#include <QTranslator>
#include <clocale>

namespace tavrels::gui {

void configureBeforeApplication() {
    QSurfaceFormat fmt;
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    fmt.setSamples(4);
    QSurfaceFormat::setDefaultFormat(fmt);
}

void configureApplication(QApplication& app) {
    // Qt hands the system locale to the C library on Unix; the core reads and
    // writes numbers without locale, but keep the C library neutral too.
    std::setlocale(LC_NUMERIC, "C");

    QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    pt.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(pt);

    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

namespace {
const QString kResetLayout = QStringLiteral("--reset-layout");
}

QString fileFromArguments(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments.at(i) != kResetLayout) return arguments.at(i);
    return QString();
}

bool resetLayoutRequested(const QStringList& arguments) { return arguments.mid(1).contains(kResetLayout); }

}  // namespace tavrels::gui
