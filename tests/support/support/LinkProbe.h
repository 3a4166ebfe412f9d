#pragma once

#include "Decoders.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

class PduLink;

// Records what a link reports to the window: monitor lines, queue counts, messages, decoded lines.
class LinkProbe : public QObject
{
    Q_OBJECT

public:
    explicit LinkProbe(PduLink &link);

    struct Decoded
    {
        ReplyEffect effect;
        QString tag;
        QByteArray line;
    };

    QStringList monitor;
    QList<int> counts;
    QStringList messages;
    QList<bool> connectedStates;
    QList<int> archiveFull;
    QList<Decoded> decoded;
    int queueCleared = 0;

    // Monitor lines without the "hh:nn:ss:" prefix of the connection events (other lines as they are).
    QStringList monitorTexts() const;
    // The reply lines shown, between an entry's start line and its "End of command " line.
    int count(const QString &line) const { return int(monitor.count(line)); }
    bool contains(const QString &text) const; // some monitor line contains the text
};
