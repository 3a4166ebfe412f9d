// The table of command tags: each tag's command text and what becomes of its reply.
#include "TagTable.h"

#include <QHash>

#include <stdexcept>

namespace {

// clang-format off
const TagEntry Table[] = {
    // Reads: the four periodic reads, the full read, the archive requests.
    {"get_data",          "get --type mea",              TagKind::Read},
    {"get_events",        "get --type evt",              TagKind::Read},
    {"get_sett",          "get --type set",              TagKind::Read},
    {"get_pdu_date",      "date",                        TagKind::Read},
    {"get_sd_status",     "getfree",                     TagKind::Read},
    {"get_login",         "configuration login",         TagKind::Read},
    {"get_ip",            "configuration ip",            TagKind::Read},
    {"get_netmask",       "configuration netmask",       TagKind::Read},
    {"get_gateway",       "configuration gateway",       TagKind::Read},
    {"get_dhcp",          "configuration dhcp",          TagKind::Read},
    {"get_mac",           "configuration mac",           TagKind::Read},
    {"get_sntp",          "configuration sntp",          TagKind::Read},
    {"get_timezone",      "configuration timezone",      TagKind::Read},
    {"get_cleanup",       "configuration cleanup",       TagKind::Read},
    {"get_snmp",          "configuration snmp",          TagKind::Read},
    {"get_snmp_all",      "configuration snmp_all",      TagKind::Read},
    {"get_snmp_manager1", "configuration snmp_manager1", TagKind::Read},
    {"get_snmp_manager2", "configuration snmp_manager2", TagKind::Read},
    {"get_snmp_manager3", "configuration snmp_manager3", TagKind::Read},
    {"get_snmp_manager4", "configuration snmp_manager4", TagKind::Read},
    {"get_snmp_manager5", "configuration snmp_manager5", TagKind::Read},
    {"get_snmp_manager6", "configuration snmp_manager6", TagKind::Read},
    {"get_archive_data",   "get --type mea ",            TagKind::ArchiveRead, 1},
    {"get_archive_events", "get --type evt --from ",     TagKind::ArchiveRead, 2},
    {"get_archive_sett",   "get --type set --from ",     TagKind::ArchiveRead, 3},

    // Writes: the text is the prefix the committing tab completes.
    {"set_maintenance",   "set maint ",                  TagKind::Write},
    {"set_soft",          "set soft ",                   TagKind::Write},
    {"set_ms",            "set ms ",                     TagKind::Write},
    {"set_therm",         "set term ",                   TagKind::Write},
    {"set_hum",           "set hum ",                    TagKind::Write},
    {"set_cur_al",        "set al_scur ",                TagKind::Write}, // or "set al_pcur " (PDU current)
    {"set_pdu_al",        "set al_volt ",                TagKind::Write}, // or "set al_temp ", "set al_hum "
    {"set_pdu_sett",      "set sett ",                   TagKind::Write},
    {"set_cleanup",       "configuration cleanup ",      TagKind::Write},
    {"set_sms",           "set sms ",                    TagKind::Write},
    {"set_banner",        "set banner ",                 TagKind::Write},
    {"set_pdu_name",      "set pdu_name ",               TagKind::Write},
    {"set_slot_name",     "set slot_names ",             TagKind::Write},
    {"set_sntp",          "configuration sntp ",         TagKind::Write}, // + "1" or "0"
    {"set_date",          "date ",                       TagKind::Write},
    {"set_timezone",      "configuration timezone ",     TagKind::Write},
    {"set_user",          "configuration login ",        TagKind::Write},
    {.tag = "set_pswd",      .text = "configuration password ",  .kind = TagKind::Write, .secret = true},
    {"set_dhcp",          "configuration dhcp ",         TagKind::Write}, // + "1" or "0"
    {"set_ip",            "configuration ip ",           TagKind::Write},
    {"set_netmask",       "configuration netmask ",      TagKind::Write},
    {"set_gateway",       "configuration gateway ",      TagKind::Write},
    {"set_snmp",          "configuration snmp ",         TagKind::Write}, // + "1" or "0"
    {"set_snmp_all",      "configuration snmp_all ",     TagKind::Write}, // + "1" or "0"
    {.tag = "set_community", .text = "configuration community ", .kind = TagKind::Write, .secret = true},
    {"set_snmp_manager1", "configuration snmp_manager1 ", TagKind::Write},
    {"set_snmp_manager2", "configuration snmp_manager2 ", TagKind::Write},
    {"set_snmp_manager3", "configuration snmp_manager3 ", TagKind::Write},
    {"set_snmp_manager4", "configuration snmp_manager4 ", TagKind::Write},
    {"set_snmp_manager5", "configuration snmp_manager5 ", TagKind::Write},
    {"set_snmp_manager6", "configuration snmp_manager6 ", TagKind::Write},
    {.tag = "set_reset",     .text = "reset",                    .kind = TagKind::Write, .neverResent = true},

    // Entries that send nothing.
    {TagTable::PauseTag,    TagTable::PauseText, TagKind::Pause},
    {"skip_archive_data",   "",                  TagKind::Skip, 1},
    {"skip_archive_events", "",                  TagKind::Skip, 2},
    {"skip_archive_sett",   "",                  TagKind::Skip, 3},
};
// clang-format on

const QHash<QString, const TagEntry *> &index()
{
    // Built by the lambda on the first call and kept for the rest of the run; later calls skip the
    // loop. C++ guarantees that this initialisation runs once even if threads race to it.
    static const QHash<QString, const TagEntry *> byTag = [] {
        QHash<QString, const TagEntry *> hash;
        // The loop variable has to stay a reference: the hash stores its address, and the address
        // of a copy would dangle after each pass. Table has static storage and never moves, so the
        // stored pointers stay valid. Tags must be unique, since insert() replaces the value of an
        // equal key and the later row would win.
        for (const TagEntry &entry : Table)
            hash.insert(QString::fromLatin1(entry.tag), &entry);
        return hash;
    }();
    return byTag;
}

} // namespace

namespace TagTable {

// Walking from here gives the rows in table order, which the hash does not keep.
const TagEntry *begin()
{
    return std::begin(Table);
}

// One past the last row, so it may be compared with but not dereferenced. It follows from the
// array's size and moves along when a row is added.
const TagEntry *end()
{
    return std::end(Table);
}

// The result points into the constant table, so the caller must not free it and may keep it.
const TagEntry *find(const QString &tag)
{
    // The default argument turns a miss into nullptr; "Get_Data" misses because QString keys
    // compare case-sensitively.
    return index().value(tag, nullptr);
}

// The text comes back exactly as stored, trailing blank included: "get_login" gives "configuration
// login", while "set_user" gives "configuration login " with the blank that separates the value to
// be appended.
QString commandText(const QString &tag)
{
    const TagEntry *entry = find(tag);
    // Must come before entry is dereferenced below. "connect", for instance, has no row and ends
    // here, with the tag named in the exception.
    if (!entry)
        throw std::out_of_range("unknown command tag " + tag.toStdString());
    return QString::fromLatin1(entry->text);
}

} // namespace TagTable
