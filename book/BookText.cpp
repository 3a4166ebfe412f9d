// The book's 8-bit texts: conversion, fitting to a field, quoting, and the wiping of buffers.
#include "BookText.h"

#include "DcpHash.h"

#include <algorithm>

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

bool isEightBit(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

void wipe(QByteArray &bytes)
{
    // On a shared buffer, data() would detach and overwrite a fresh copy, leaving the shared bytes
    // as they were.
    if (bytes.isDetached())
        DcpBytes::FillBytes(bytes.data(), std::size_t(bytes.size()), 0);
    bytes = QByteArray();
}

QString quoted(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + result + QLatin1Char('\'');
}

} // namespace BookText
