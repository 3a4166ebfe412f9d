#pragma once
// What the test device has been told: each write it takes changes what its later settings, configuration
// and clock replies say, as a real device keeps its settings.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

class DeviceStore
{
public:
    // Takes one command line. A "set" write with a payload of the wrong length or with a character that is
    // not an uppercase hexadecimal digit is refused (false) and kept in `refused`; so is a "date" write
    // that is not "yyyy.mm.dd/hh:nn:ss". Other lines are left alone (true).
    bool apply(const QString &command);

    // The device's replies: the base reply with every write taken so far laid over it.
    QByteArray settingsLine(const QByteArray &base) const;
    QString configuration(const QString &key, const QString &base) const;
    QByteArray clockLine(const QByteArray &base) const;

    QList<QString> refused;

private:
    QMap<int, QByteArray> m_settings; // settings-line position -> the digits written there
    QHash<QString, QString> m_configuration;
    QByteArray m_clock;
};
