// The style that masks password edits with the program's own character.
#include "PasswordChar.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {
// The platform style with another masking character for password fields.
class PasswordCharStyle : public QProxyStyle
{
public:
    PasswordCharStyle(QChar mask, QObject *owner)
        : m_mask(mask)
    {
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};
} // namespace

void setPasswordChar(QLineEdit *edit, QChar mask)
{
    edit->setStyle(new PasswordCharStyle(mask, edit));
    edit->setEchoMode(QLineEdit::Password);
}
