/*
 * Forwards three lookups to panels the main window set. Each one dereferences its panel pointer,
 * so it needs that panel built first.
 */
#include "window/WindowParts.h"

#include <QGroupBox>

#include "window/ConditionPanel.h"
#include "window/SweepPanel.h"
#include "window/ViewportPanel.h"

namespace tavrels::gui {

ChartArea* WindowParts::chartArea() const { return viewport->chartArea(); }
QWidget* WindowParts::panelEntryData() const { return condition->panel_entry_data; }
QWidget* WindowParts::panelRotate() const { return sweep->panel_rotate; }

}  // namespace tavrels::gui
