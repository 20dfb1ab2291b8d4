#pragma once
// The tables of the curves of form, the cross curves and the limiting KG as
// CSV, with the batch tool's columns: what `--format csv` prints is what the
// window's "Exportar CSV..." writes.
#include <string>

#include "booklet/cross_curves.h"
#include "booklet/curves.h"
#include "booklet/limiting_kg.h"

namespace tavrels {

std::string curvesCsv(const booklet::CurvesResult& r);
std::string knCsv(const booklet::KnResult& r);
std::string maxKgCsv(const booklet::MaxKgResult& r);

}  // namespace tavrels
