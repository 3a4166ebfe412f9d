#pragma once
// The colour words of the windows, with the RGB values of the designer's colour constants.

#include <QColor>

namespace Colours {
inline const QColor clWhite {0xFF, 0xFF, 0xFF};
inline const QColor clRed {0xFF, 0x00, 0x00};
inline const QColor clGreen {0x00, 0x80, 0x00};
inline const QColor clYellow {0xFF, 0xFF, 0x00};
inline const QColor clNavy {0x00, 0x00, 0x80};
inline const QColor clOlive {0x80, 0x80, 0x00};
inline const QColor clPurple {0x80, 0x00, 0x80};
inline const QColor clAqua {0x00, 0xFF, 0xFF};
inline const QColor clSilver {0xC0, 0xC0, 0xC0};
inline const QColor clMoneyGreen {0xC0, 0xDC, 0xC0};
inline const QColor clBlack {0x00, 0x00, 0x00};
inline const QColor clMaroon {0x80, 0x00, 0x00};
inline const QColor clTeal {0x00, 0x80, 0x80};
inline const QColor clFuchsia {0xFF, 0x00, 0xFF};
// The platform's selection colour ("Stand by" LEDs of the limit lists).
QColor clHighlight();
} // namespace Colours
