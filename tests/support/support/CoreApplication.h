#pragma once

#include <QCoreApplication>

// The event loop of the tests without widgets; escaped exceptions go to the installed handler.
class CoreApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
