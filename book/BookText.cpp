#include "BookText.h"

namespace BookText {

QByteArray toBytes(const QString &text)
{
    return text.toLatin1();
}

QString fromBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QString fit(const QString &text, int width)
{
    return fromBytes(toBytes(text).left(width));
}

QString quoted(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + result + QLatin1Char('\'');
}

} // namespace BookText
