#pragma once
// The archive of the test device: rows of each kind over the requested period, measurements at the
// requested step, with switches for the ways an archive reply goes wrong.

#include "Formats.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct DeviceArchive
{
    // An archive request: "get --type mea  --step 4 --from 2024.03.05/7 --to 2024.03.05/10".
    struct Request
    {
        QString type; // "mea", "evt", "set"
        int stepSeconds = 1;
        TDateTime start = 0;
        TDateTime stop = 0;
    };
    static std::optional<Request> parse(const QString &command);

    // The rows for an archive request (without line ends); nothing for any other command.
    std::optional<QList<QByteArray>> reply(const QString &command) const;

    // Switches.
    QString noDataType; // this kind ("mea", "evt", "set") answers "(no data)" only
    int badRow = -1; // this row of every archive reply carries a time stamp that does not read
    int eventsEverySeconds = 900; // events rows, the first one a period before the start
    int settingsRows = 2; // settings rows: one before the start, the others within the period

    // Row contents, by row number within the reply.
    static QByteArray measurementRow(TDateTime time, int row);
    static QByteArray eventsRow(TDateTime time, int row);
    static QByteArray settingsRow(TDateTime time, int row);
    static QByteArray stamp(TDateTime time); // YYMMDDhhmmss
};
