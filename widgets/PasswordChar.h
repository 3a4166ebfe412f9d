#pragma once
// The mask character of password edits.

#include <QChar>

class QLineEdit;

// Password edits of the program show every character typed as one mask character ("#").
void setPasswordChar(QLineEdit *edit, QChar mask = QLatin1Char('#'));
