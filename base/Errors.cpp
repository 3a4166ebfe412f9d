// The exception base class and the texts of the conversion errors.
#include "Errors.h"

// m_what reads m_message because message is already moved from; the class declares m_message
// first.
KeltaError::KeltaError(QString message)
    : m_message(std::move(message))
    , m_what(m_message.toStdString())
{
}

namespace ErrorText {

QString invalidInteger(const QString &text)
{
    return QStringLiteral("\"%1\" is an invalid integer").arg(text);
}

QString invalidDate()
{
    return QStringLiteral("Invalid date");
}

QString invalidDateFormat(const QString &text)
{
    return QStringLiteral("\"%1\" is not a valid date format").arg(text);
}

QString invalidTime(const QString &text)
{
    return QStringLiteral("\"%1\" is not a valid time").arg(text);
}

} // namespace ErrorText
