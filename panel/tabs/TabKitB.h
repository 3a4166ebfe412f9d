#pragma once

#include <QChar>

class QLineEdit;

// Building blocks of the network tab that TabKit does not have.
namespace TabKitB {

// Secret fields show this character for each character typed.
void setPasswordChar(QLineEdit *edit, QChar mask);

} // namespace TabKitB
