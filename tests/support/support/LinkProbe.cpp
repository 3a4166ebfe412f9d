#include "LinkProbe.h"

#include "PduLink.h"

#include <QRegularExpression>

QList<QPair<QString, QString>> queuedEntries(const PduLink &link)
{
    QList<QPair<QString, QString>> entries;
    for (const T_Command *entry = link.GetCommandFromQueue(); entry; entry = entry->Next.get())
        entries.append({entry->Tag, entry->Text});
    return entries;
}

LinkProbe::LinkProbe(PduLink &link)
{
    connect(&link, &PduLink::monitorLine, this, [this](const QString &line) { monitor.append(line); });
    connect(&link, &PduLink::queueCountChanged, this, [this](int count) { counts.append(count); });
    connect(&link, &PduLink::messageRequested, this,
            [this](const QString &text, int) { messages.append(text); });
    connect(&link, &PduLink::connectedChanged, this, [this](bool on) { connectedStates.append(on); });
    connect(&link, &PduLink::archiveProgressFull, this, [this](int kind) { archiveFull.append(kind); });
    connect(&link, &PduLink::queueCleared, this, [this] { ++queueCleared; });
    connect(&link, &PduLink::replyDecoded, this,
            [this](ReplyEffect effect, const QString &tag, const QByteArray &line) {
                decoded.append({effect, tag, line});
            });
}

QStringList LinkProbe::monitorTexts() const
{
    static const QRegularExpression prefix(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:"));
    QStringList texts;
    for (const QString &line : monitor) {
        QString text = line;
        texts.append(text.remove(prefix));
    }
    return texts;
}

bool LinkProbe::contains(const QString &text) const
{
    for (const QString &line : monitor) {
        if (line.contains(text))
            return true;
    }
    return false;
}
