#pragma once
// The exception classes, each with the class name the error handler tells it apart by.

#include <QString>

#include <exception>
#include <string>

// The program's failures. The application handler tells them apart by the exact text of ClassName(),
// never by inheritance, so every concrete class states its own name.
class KeltaError : public std::exception
{
public:
    explicit KeltaError(QString message);

    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};

#define KELTA_DECLARE_ERROR(Name, Base)                                                                      \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); }                                 \
    };

// Socket failures of the Telnet client.
KELTA_DECLARE_ERROR(EIdException, KeltaError)
KELTA_DECLARE_ERROR(EIdSocketError, EIdException)
KELTA_DECLARE_ERROR(EIdConnClosedGracefully, EIdException)
KELTA_DECLARE_ERROR(EIdNotASocket, EIdException)
KELTA_DECLARE_ERROR(EIdConnectException, EIdException)
KELTA_DECLARE_ERROR(EIdClosedSocket, EIdException)
// The session's own failures: no answer within the idle time-out, a Telnet sequence the client never
// agreed to, a reply line beyond the line cap.
KELTA_DECLARE_ERROR(EIdReadTimeout, EIdException)
KELTA_DECLARE_ERROR(EIdTelnetProtocolError, EIdException)
KELTA_DECLARE_ERROR(EIdReadLnMaxLineLengthExceeded, EIdException)

// Operator input errors found by a handler.
KELTA_DECLARE_ERROR(ZudavError, KeltaError)

// Run-time conversion errors ("\"%s\" is an invalid integer", "Invalid date", ...).
KELTA_DECLARE_ERROR(EConvertError, KeltaError)

// Files and streams.
KELTA_DECLARE_ERROR(EStreamError, KeltaError)
KELTA_DECLARE_ERROR(EFOpenError, EStreamError)
KELTA_DECLARE_ERROR(EFCreateError, EStreamError)
KELTA_DECLARE_ERROR(EReadError, EStreamError)
KELTA_DECLARE_ERROR(EWriteError, EStreamError)

// Run-time error texts shared by the conversions and the decoders.
namespace ErrorText {
QString invalidInteger(const QString &text);      // "\"%s\" is an invalid integer"
QString invalidDate();                            // "Invalid date"
QString invalidDateFormat(const QString &text);   // "\"%s\" is not a valid date format"
QString invalidTime(const QString &text);         // "\"%s\" is not a valid time"
} // namespace ErrorText
