// The colour word that follows the platform: the selection colour.
#include "Palette.h"

#include <QApplication>
#include <QPalette>

namespace Colours {
QColor clHighlight()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Highlight);
}
} // namespace Colours
