/*
 * Catches what an event handler throws and reports it, so the event loop carries on.
 */
#include "CoreApplication.h"

#include "ErrorHandler.h"

bool CoreApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QCoreApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}
