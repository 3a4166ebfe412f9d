// The installed application exception handler and the reporting of exceptions to it.
#include "ErrorHandler.h"

#include <QDebug>

namespace {
ApplicationExceptionHandler &installedHandler()
{
    static ApplicationExceptionHandler handler;
    return handler;
}
} // namespace

void setApplicationExceptionHandler(ApplicationExceptionHandler handler)
{
    installedHandler() = std::move(handler);
}

void reportException(const std::exception &error) noexcept
{
    try {
        const auto *kelta = dynamic_cast<const KeltaError *>(&error);
        const KeltaError plain(QString::fromLocal8Bit(error.what()));
        const KeltaError &reported = kelta ? *kelta : plain;
        if (installedHandler())
            installedHandler()(reported);
        else
            qWarning().noquote() << reported.ClassName() << reported.Message();
    } catch (...) {
        // A handler that fails must not take the event loop down with it.
        qWarning("exception handler failed");
    }
}

void reportCurrentException() noexcept
{
    try {
        // Rethrows the exception being handled to find its type, so this must be called from
        // within a catch block; elsewhere the bare throw terminates the program.
        throw;
    } catch (const std::exception &error) {
        reportException(error);
    } catch (...) {
        reportException(KeltaError(QStringLiteral("Unknown exception")));
    }
}
