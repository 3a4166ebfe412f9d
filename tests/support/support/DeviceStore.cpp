// The test device's memory of the writes it took.
#include "DeviceStore.h"

#include <QRegularExpression>

namespace {

// Where each "set" payload lies in the settings line, and how many digits it has.
struct SettingsField
{
    const char *keyword;
    int position;
    int digits;
};

// clang-format off
constexpr SettingsField SettingsFields[] = {
    {"set maint ",       12,   2},
    {"set soft ",        14,  32},
    {"set ms ",          46,  32},
    {"set term ",        78,  64},
    {"set al_temp ",    142,   8},
    {"set hum ",        150,  64},
    {"set al_hum ",     214,   8},
    {"set al_scur ",    222,  64},
    {"set al_pcur ",    286,   8},
    {"set al_volt ",    294,   8},
    {"set sett ",       302,  16},
    {"set banner ",     318,   2},
    {"set slot_names ", 320, 128},
    {"set pdu_name ",   448,  16},
    {"set sms ",        464,  48},
};
// clang-format on

bool isHexDigits(const QString &text)
{
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

// The keywords end in a blank and none is the start of another, so at most one field matches. A
// "set" line with an unlisted keyword falls through and counts as taken, without being stored.
bool DeviceStore::apply(const QString &command)
{
    for (const SettingsField &field : SettingsFields) {
        const QLatin1String keyword(field.keyword);
        if (!command.startsWith(keyword))
            continue;
        const QString payload = command.mid(keyword.size());
        if (payload.size() != field.digits || !isHexDigits(payload)) {
            refused.append(command);
            return false;
        }
        m_settings.insert(field.position, payload.toLatin1());
        return true;
    }
    const QLatin1String configuration("configuration ");
    if (command.startsWith(configuration)) {
        const QString rest = command.mid(configuration.size());
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        // "configuration dhcp 1" stores 1 under dhcp, and the value keeps any further blanks.
        // "configuration dhcp" has no second blank: it is a read and changes nothing.
        if (blank > 0)
            m_configuration.insert(rest.left(blank), rest.mid(blank + 1));
        return true;
    }
    const QLatin1String date("date ");
    if (command.startsWith(date)) {
        static const QRegularExpression form(
                QStringLiteral("^\\d\\d(\\d\\d)\\.(\\d\\d)\\.(\\d\\d)/(\\d\\d:\\d\\d:\\d\\d)$"));
        const QRegularExpressionMatch match = form.match(command.mid(date.size()));
        if (!match.hasMatch()) {
            refused.append(command);
            return false;
        }
        // The century is dropped to match the clock reply: 2025.03.14/08:05:09 is kept as 25/03/14
        // 08:05:09. The form checks digits, not ranges.
        m_clock = (match.captured(1) + QLatin1Char('/') + match.captured(2) + QLatin1Char('/')
                   + match.captured(3) + QLatin1Char(' ') + match.captured(4))
                          .toLatin1();
    }
    return true;
}

QByteArray DeviceStore::settingsLine(const QByteArray &base) const
{
    QByteArray line = base;
    // Each value is as long as the digits it covers, so the line keeps its length and later
    // positions still hold.
    for (auto it = m_settings.cbegin(); it != m_settings.cend(); ++it)
        line.replace(it.key(), it.value().size(), it.value());
    return line;
}

QString DeviceStore::configuration(const QString &key, const QString &base) const
{
    return m_configuration.value(key, base);
}

// A written clock stands still: the same time is returned until the next "date" write.
QByteArray DeviceStore::clockLine(const QByteArray &base) const
{
    return m_clock.isEmpty() ? base : m_clock;
}
