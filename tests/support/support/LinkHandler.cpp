/*
 * Stands in for the window's exception handler while a link is tested. The constructor installs
 * handle() as the application's handler; handle() records each error, acts on the link according
 * to the class name, and adds a monitor line for the classes it knows.
 */
#include "LinkHandler.h"

#include "ErrorHandler.h"
#include "Formats.h"
#include "PduLink.h"

LinkHandler::LinkHandler(PduLink *link)
    : m_link(link)
{
    setApplicationExceptionHandler([this](const KeltaError &error) { handle(error); });
}

LinkHandler::~LinkHandler()
{
    // The installed handler captures this object, so it must be removed before the object goes.
    setApplicationExceptionHandler({});
}

QStringList LinkHandler::classNames() const
{
    QStringList names;
    for (const Reported &entry : reported)
        names.append(entry.className);
    return names;
}

bool LinkHandler::has(const QString &className) const
{
    return classNames().contains(className);
}

// A class in none of the lists is recorded without a monitor line. Without a link, errors are
// recorded and logged but no queue is touched.
void LinkHandler::handle(const KeltaError &error)
{
    const QString name = error.ClassName();
    reported.append({name, error.Message()});
    static const QStringList stopping = {
            QStringLiteral("EIdConnClosedGracefully"), QStringLiteral("EIdNotASocket"),
            QStringLiteral("EIdConnectException"),     QStringLiteral("EIdClosedSocket"),
            QStringLiteral("EIdReadTimeout"),          QStringLiteral("EIdTelnetProtocolError")};
    static const QStringList quiet = {QStringLiteral("ZudavError"), QStringLiteral("EFCreateError"),
                                      QStringLiteral("EReadError")};
    bool matched = false;
    if (name == QLatin1String("EIdSocketError")) {
        if (m_link)
            m_link->BitBtn13Click();
        matched = true;
    } else if (stopping.contains(name)) {
        if (m_link)
            m_link->QueueRunning = false;
        matched = true;
    } else if (quiet.contains(name)) {
        matched = true;
    }
    if (matched)
        monitor.append(Formats::TimeToStr(Formats::Now()) + QLatin1Char(':') + error.Message());
}
