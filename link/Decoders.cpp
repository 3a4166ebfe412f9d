// Which decoder a read tag's reply lines go to, and the dispatch of one line.
#include "Decoders.h"

#include <QHash>

namespace {

enum class Route { Measurement, Events, Settings, Clock, SdCard, Configuration, Archive };

// Which decoder receives the reply lines of each read tag. Writes and the entries that send nothing
// are not here: their lines are not decoded.
const QHash<QString, Route> &routes()
{
    // Built once, on the first call, and shared by all later ones.
    static const QHash<QString, Route> table = [] {
        QHash<QString, Route> result {
                {QStringLiteral("get_data"), Route::Measurement},
                {QStringLiteral("get_events"), Route::Events},
                {QStringLiteral("get_sett"), Route::Settings},
                {QStringLiteral("get_pdu_date"), Route::Clock},
                {QStringLiteral("get_sd_status"), Route::SdCard},
                {QStringLiteral("get_login"), Route::Configuration},
                {QStringLiteral("get_ip"), Route::Configuration},
                {QStringLiteral("get_netmask"), Route::Configuration},
                {QStringLiteral("get_gateway"), Route::Configuration},
                {QStringLiteral("get_dhcp"), Route::Configuration},
                {QStringLiteral("get_mac"), Route::Configuration},
                {QStringLiteral("get_sntp"), Route::Configuration},
                {QStringLiteral("get_timezone"), Route::Configuration},
                {QStringLiteral("get_cleanup"), Route::Configuration},
                {QStringLiteral("get_snmp"), Route::Configuration},
                {QStringLiteral("get_snmp_all"), Route::Configuration},
                {QStringLiteral("get_archive_data"), Route::Archive},
                {QStringLiteral("get_archive_events"), Route::Archive},
                {QStringLiteral("get_archive_sett"), Route::Archive},
        };
        // Adds get_snmp_manager1 to get_snmp_manager6; a tag missing from the table is not
        // decoded, so a seventh manager would need this bound raised.
        for (int manager = 1; manager <= 6; ++manager)
            result.insert(QStringLiteral("get_snmp_manager%1").arg(manager), Route::Configuration);
        return result;
    }();
    return table;
}

} // namespace

ReplyEffect decodeReplyLine(const QString &tag, const QByteArray &line, DeviceState &state)
{
    const auto route = routes().constFind(tag);
    // A write such as "set_reset" ends here with the state untouched.
    if (route == routes().constEnd())
        return ReplyEffect::None;
    switch (*route) {
    case Route::Measurement:
        // A line of 59 characters throws in the decoder before PDUData is written, so no refresh
        // is reported for it.
        IdTelnetGet_Data(line, state.PDUData);
        return ReplyEffect::Measurement;
    case Route::Events:
        IdTelnetGet_Events(line, state.PDUEvents);
        return ReplyEffect::Events;
    case Route::Settings:
        IdTelnetGet_Sett(line, state.PDUSett);
        return ReplyEffect::Settings;
    case Route::Clock:
        IdTelnetGetPDUDate(line, state);
        return ReplyEffect::Clock;
    case Route::SdCard:
        IdTelnetGetSDStatus(line, state);
        return ReplyEffect::SdCard;
    case Route::Configuration:
        // The effect depends on the key inside the line, not on the tag, so the decoder's own
        // result is passed on.
        return IdTelnetGetPDUConfiguration(line, state.PDUConf, state.NetAdrOctets);
    case Route::Archive:
        // The archive rows go to the chart window's decoders, which are not wired in yet.
        return ReplyEffect::None;
    }
    // With no default label above, a compiler can warn when a new Route has no case.
    return ReplyEffect::None;
}
