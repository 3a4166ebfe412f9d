#pragma once
// The application object, which routes escaped exceptions to the installed handler.

#include <QApplication>

// Qt does not let exceptions cross its event loop: every exception that escapes an event handler is
// caught here and handed to the installed application exception handler.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
