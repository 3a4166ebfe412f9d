#pragma once
// The reply-line decoders of the live reads and what each decoded line asks the window to refresh.

#include "Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The decoders of the device's reply lines. Each gets one completed line (the bytes up to the CR, CR and
// LF removed) and writes straight into its target. Conversion errors are thrown as EConvertError and go
// to the caller; no decoder catches.

// What a decoded reply line asks the window to refresh.
enum class ReplyEffect {
    None, // not decoded (writes, unknown tags, archive rows for now, ignored lines)
    Measurement, // PDUData
    Events, // PDUEvents
    Settings, // PDUSett: FillData follows
    Configuration, // PDUConf item without a display refresh
    ConfigurationRefresh, // "dhcp", "sntp", "snmp": FillConfiguration follows
    Clock, // PDUDateTime: LSDateEdit1 shows its date, LSTimeEdit1 its time
    SdCard, // SDFreeKiB, SDTotalKiB: Label240 and Label264 (sdCardLabelTexts)
    ArchiveRow, // an archive row, for the chart window
};

// Hands one completed reply line to the decoder the tag selects and updates state. Throws the
// decoders' conversion errors.
ReplyEffect decodeReplyLine(const QString &tag, const QByteArray &line, DeviceState &state);

// The full widths of the fixed-width lines. Shorter measurement and events lines are refused whole; a line
// shorter than the time stamp cannot carry one.
inline constexpr qsizetype TimeStampWidth = 12;
inline constexpr qsizetype MeasurementLineWidth = 60;
inline constexpr qsizetype EventsLineWidth = 66;

// Time stamp of positions 0..11, YYMMDDhhmmss (see ReplyFields::readTimeStamp for its errors). The
// decoders of the stamped lines read the workstation's clock for its year, or take currentYear.
TDateTime IdTelnetGet_Time(QByteArrayView line);
TDateTime IdTelnetGet_Time(QByteArrayView line, int currentYear);

// Measurement line, 60 characters. The record is unchanged when the time stamp fails.
void IdTelnetGet_Data(QByteArrayView line, TDataRec &target);
void IdTelnetGet_Data(QByteArrayView line, TDataRec &target, int currentYear);
// Events line, 66 characters. The record is unchanged when the time stamp fails.
void IdTelnetGet_Events(QByteArrayView line, TEventsRec &target);
void IdTelnetGet_Events(QByteArrayView line, TEventsRec &target, int currentYear);
// Settings line, 536 characters. The record is unchanged when the time stamp fails; a bad text character
// stops decoding there, and the fields after it keep their previous values.
void IdTelnetGet_Sett(QByteArrayView line, TSettRec &target);
// The name of slot 1..8 alone from a settings line, as IdTelnetGet_Sett reads it into SlotName: throws
// EConvertError for a pair that is not two hexadecimal digits or a line too short to hold it.
QString settingsSlotName(QByteArrayView line, int slot);

// The two quoted texts of a "configuration <key>" reply: the key the device names and its value.
struct ConfigurationReply
{
    QByteArray key;
    QByteArray value;
};
ConfigurationReply configurationReply(QByteArrayView line);

// A "configuration <key>" reply: "key" "value" in double quotes. Sets the field of the key and returns
// Configuration, or ConfigurationRefresh for "dhcp", "sntp" and "snmp"; a line without a known key
// changes nothing and returns None. Dotted addresses go through netAdrOctets (StrToNetAdr).
ReplyEffect IdTelnetGetPDUConfiguration(QByteArrayView line, TConfRec &target, TNetAdr &netAdrOctets);

// The "date" reply "yy?mm?dd?hh?nn?ss" into state.PDUDateTime; unchanged when it does not read.
void IdTelnetGetPDUDate(QByteArrayView line, DeviceState &state);

// The "getfree" reply: free KiB, eleven characters, total KiB, into state.SDFreeKiB and SDTotalKiB.
// Throws when either number is missing; the labels are then left as they were.
void IdTelnetGetSDStatus(QByteArrayView line, DeviceState &state);

// The captions of Label240 ("Free:") and Label264 ("Total:"): 1234567 gives "1,234,567[KiB]".
struct SdCardLabels
{
    QString free;
    QString total;
};
SdCardLabels sdCardLabelTexts(const DeviceState &state);

// The workstation's current year, which places the two-digit years of the time stamps. Tests pin it
// with a non-zero year; 0 returns to the workstation clock.
int workstationYear();
void setWorkstationYearOverride(int year);
