#pragma once
#include <QString>

namespace tavrels::gui {

// The window caption, also the title every titled message box restores.
inline QString captionText() { return QStringLiteral("Tavrel\"s - Quilvara em Monocascos - NORVE"); }

}  // namespace tavrels::gui
