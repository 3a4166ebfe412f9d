// The record setters, the list that owns the records (ids, children, removal) and the order of tree nodes.
#include "AddrBook.h"

#include "BookText.h"

#include <QSet>

#include <algorithm>
#include <limits>

void TAddrBookRec::setName(const QString &text)
{
    Name = BookText::fit(text, NameWidth);
}

void TAddrBookRec::setKind(const QString &text)
{
    Kind = BookText::fit(text, KindWidth);
}

void TAddrBookRec::setAddress(const QString &text)
{
    Address = BookText::fit(text, AddressWidth);
}

void TAddrBookRec::setLogin(const QString &text)
{
    Login = BookText::fit(text, LoginWidth);
}

void TAddrBookRec::setPassword(const QString &text)
{
    Password = BookText::fit(text, PasswordWidth);
}

TAddrBookList::TAddrBookList()
    : m_head(std::make_unique<TAddrBookRec>())
    , m_tail(m_head.get())
    , m_size(1)
{
    m_head->Id = 1;
    m_head->ParentId = 0;
    m_head->Name = QStringLiteral("/");
    m_head->Kind = QLatin1String(TAddrBookRec::GroupKind);
}

TAddrBookList::~TAddrBookList()
{
    clear();
}

// Delegating first gives this list a root of its own, which the swap then hands to the moved-from
// list.
TAddrBookList::TAddrBookList(TAddrBookList &&other) noexcept
    : TAddrBookList()
{
    *this = std::move(other);
}

TAddrBookList &TAddrBookList::operator=(TAddrBookList &&other) noexcept
{
    // The moved-from list takes this one's records and stays a valid book.
    if (this != &other) {
        std::swap(m_head, other.m_head);
        std::swap(m_tail, other.m_tail);
        std::swap(m_size, other.m_size);
    }
    return *this;
}

void TAddrBookList::clear() noexcept
{
    // Unlinked one by one: a long list must not release itself recursively.
    std::unique_ptr<TAddrBookRec> record = std::move(m_head);
    // The move empties the record's own link before the record is released, so each step frees
    // exactly one. The list has no root afterwards, which only the destructor may leave behind.
    while (record)
        record = std::move(record->m_next);
    m_tail = nullptr;
    m_size = 0;
}

TAddrBookRec &TAddrBookList::append()
{
    m_tail->m_next = std::make_unique<TAddrBookRec>();
    m_tail = m_tail->m_next.get();
    ++m_size;
    return *m_tail;
}

bool TAddrBookList::idTaken(std::int32_t id) const
{
    for (const TAddrBookRec &record : *this) {
        if (record.Id == id || record.ParentId == id)
            return true;
    }
    return false;
}

std::int32_t TAddrBookList::newId() const
{
    // Records numbered by this program grow along the list, so the tail's Id + 1 is free. A book read from
    // a file may hold any Ids in any order, and then that Id may be a record's own (the root's 1 after a
    // tail of Id 0) or a group a record still names as its parent (0 names the root's parent): a new
    // record with it would share another's children or adopt records that lost their group.
    using Limits = std::numeric_limits<std::int32_t>;
    if (m_tail->Id < Limits::max() && !idTaken(m_tail->Id + 1))
        return m_tail->Id + 1;
    std::int32_t largest = 0;
    for (const TAddrBookRec &record : *this)
        largest = std::max({largest, record.Id, record.ParentId});
    if (largest < Limits::max())
        return largest + 1;
    // Only a file can hold the largest Id: look for the first free one from the root up.
    QSet<std::int32_t> taken;
    for (const TAddrBookRec &record : *this)
        taken << record.Id << record.ParentId;
    std::int32_t id = 1;
    while (taken.contains(id))
        ++id;
    return id;
}

TAddrBookRec &TAddrBookList::appendChild(const TAddrBookRec &group)
{
    const std::int32_t id = newId();
    const std::int32_t parentId = group.Id;
    TAddrBookRec &record = append();
    record.Id = id;
    record.ParentId = parentId;
    return record;
}

bool TAddrBookList::remove(const TAddrBookRec *record)
{
    if (!record || record == m_head.get())
        return false;
    for (TAddrBookRec *previous = m_head.get(); previous->m_next; previous = previous->m_next.get()) {
        if (previous->m_next.get() == record) {
            // The tail must step back before its record is released, or the next append() would
            // write through a dangling pointer.
            if (m_tail == record)
                m_tail = previous;
            previous->m_next = std::move(previous->m_next->m_next);
            --m_size;
            return true;
        }
    }
    return false;
}

QList<TAddrBookRec *> TAddrBookList::children(const TAddrBookRec &group)
{
    QList<TAddrBookRec *> result;
    // Only direct members are found; a nested group needs its own call. The root, with ParentId 0,
    // is not among its own children.
    for (TAddrBookRec &record : *this) {
        if (record.ParentId == group.Id)
            result.append(&record);
    }
    return result;
}

bool TAddrBookList::contains(const TAddrBookRec *record) const
{
    for (const TAddrBookRec &candidate : *this) {
        // Compares addresses only, so the given pointer is never read through.
        if (&candidate == record)
            return true;
    }
    return false;
}

int CompareBookNodes(const QString &kind1, const QString &text1, const QString &kind2, const QString &text2)
{
    // Kind leads the key: group "Zoo" gives "dzoo" and device "abc" gives "fabc", so the group
    // sorts first.
    const QByteArray first = BookText::toBytes(kind1 + text1).toLower();
    const QByteArray second = BookText::toBytes(kind2 + text2).toLower();
    return first.compare(second);
}
