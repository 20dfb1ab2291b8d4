#pragma once
// The report model drawn on A4 pages as a PDF: real text in embedded fonts,
// vector charts, tables that repeat their header on every page they reach
// (and are split into column groups, each led by the first column, when
// they are wider than the page), the hull's name and the page number in
// every footer. Needs a QGuiApplication (fonts); draws nothing it computes.
#include <QString>

#include "results/report.h"

class QIODevice;

namespace tavrels::pdf {

struct WriteResult {
    bool ok = false;
    QString error;  // why the file could not be written
    int pages = 0;
};

// Renders into `out` (opened for writing); returns the page count.
int renderReport(const report::Model& model, QIODevice* out);

// Draws the PDF in memory and writes it with the core's one file writer
// (base/atomic_file.h): a failed write leaves any existing file as it was,
// and `error` says why.
WriteResult writeReportPdf(const report::Model& model, const QString& path);

// "Relatório - <hull name>.pdf", the file name a save dialog proposes.
QString defaultReportFileName(const report::Model& model);

}  // namespace tavrels::pdf
