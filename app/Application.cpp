// The application object: its name, and the last-resort catch of exceptions that escape an event handler.
#include "Application.h"

#include "ErrorHandler.h"

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("KELTA Supervisor Device - Control Panel"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Only an unguarded handler gets here, after its exception has unwound through Qt's frames.
        qWarning("exception escaped an unguarded event handler");
        reportCurrentException();
    }
    return false;
}
