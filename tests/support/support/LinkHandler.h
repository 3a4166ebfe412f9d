#pragma once

#include "Errors.h"

#include <QList>
#include <QString>
#include <QStringList>

class PduLink;

// The application handler of a test of the link alone: it does what the window's handler does for the
// connection classes (a socket error clears the queue, the other connection classes stop queue processing), writes
// their monitor line to the link's monitor, and records every exception, as the message box would show
// it. Installed for its lifetime.
class LinkHandler
{
public:
    struct Reported
    {
        QString className;
        QString message;
    };

    explicit LinkHandler(PduLink *link = nullptr);
    ~LinkHandler();
    LinkHandler(const LinkHandler &) = delete;
    LinkHandler &operator=(const LinkHandler &) = delete;

    QList<Reported> reported;
    QStringList monitor; // the handler's own monitor lines

    QStringList classNames() const;
    bool has(const QString &className) const;

private:
    void handle(const KeltaError &error);
    PduLink *m_link;
};
