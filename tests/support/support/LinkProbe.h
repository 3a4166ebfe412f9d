#pragma once

#include "Decoders.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

class PduLink;

// The queue's entries behind the sentinel, head first, as (tag, text).
QList<QPair<QString, QString>> queuedEntries(const PduLink &link);

// The two polling lists, written out entry by entry: the four periodic reads ("GetData") and the full
// read ("GetAllData"), as (tag, text) in the order they are queued.
QList<QPair<QString, QString>> periodicReadEntries();
QList<QPair<QString, QString>> fullReadEntries();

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
    // How many monitor lines are exactly this line.
    int count(const QString &line) const { return int(monitor.count(line)); }
    bool contains(const QString &text) const; // some monitor line contains the text
};
