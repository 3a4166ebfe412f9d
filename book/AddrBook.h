#pragma once
// The address book in memory: its group and device records and the list that owns them.

#include <QList>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>

// One group or device of the address book. Texts are 8-bit text fields (see BookText): the setters
// cut a longer value to the field's width, as the book file's reader does.
struct TAddrBookRec
{
    static constexpr int NameWidth = 15;
    static constexpr int KindWidth = 1;
    static constexpr int AddressWidth = 35;
    static constexpr int LoginWidth = 15;
    static constexpr int PasswordWidth = 15;

    static constexpr const char *GroupKind = "D";
    static constexpr const char *DeviceKind = "F";

    std::int32_t Id = 0; // the root has 1
    std::int32_t ParentId = 0; // Id of the group holding the record; the root has 0
    QString Name; // caption of the tree node; the root's is "/"
    QString Kind; // "D" a group, "F" a device
    QString Address; // host name or dotted IPv4 address of a device
    std::int32_t Port = 0; // Telnet port of a device
    QString Login;
    QString Password; // plain while in memory

    void setName(const QString &text);
    void setKind(const QString &text);
    void setAddress(const QString &text);
    void setLogin(const QString &text);
    void setPassword(const QString &text);

    bool isGroup() const { return Kind == QLatin1String(GroupKind); }
    bool isDevice() const { return Kind == QLatin1String(DeviceKind); }

    // Next record of the list, nullptr at the tail.
    TAddrBookRec *Next() const { return m_next.get(); }

private:
    friend class TAddrBookList;
    std::unique_ptr<TAddrBookRec> m_next;
};

// The address book in memory: a singly linked list of records whose head is the root group "/"
// (Id 1, ParentId 0, Kind "D"). The list owns its records; references stay valid until the record is
// removed or the list is destroyed or assigned to. Records are appended at the tail; only remove()
// releases one.
class TAddrBookList
{
public:
    TAddrBookList();
    ~TAddrBookList();
    TAddrBookList(TAddrBookList &&other) noexcept;
    TAddrBookList &operator=(TAddrBookList &&other) noexcept;
    TAddrBookList(const TAddrBookList &) = delete;
    TAddrBookList &operator=(const TAddrBookList &) = delete;

    // NodeListHead.
    TAddrBookRec &root() { return *m_head; }
    const TAddrBookRec &root() const { return *m_head; }
    TAddrBookRec &tail() { return *m_tail; }
    const TAddrBookRec &tail() const { return *m_tail; }

    // A zero-filled record appended at the tail (the reader's step).
    TAddrBookRec &append();
    // A new record in a group: appended at the tail with ParentId = the group's Id and Id = the previous
    // tail's Id + 1, unless a record already has that Id or names it as its parent: then one above every
    // Id the book names (past the largest Id, the first free one). The caller fills the rest ("New
    // device", "New group").
    TAddrBookRec &appendChild(const TAddrBookRec &group);

    // Unlinks and releases a record found in the list; the root is never removed. The records of a
    // removed group stay in the list. Returns false when nothing was removed.
    bool remove(const TAddrBookRec *record);

    // The records whose ParentId is the group's Id, in list order (the tree's expansion).
    QList<TAddrBookRec *> children(const TAddrBookRec &group);

    // Whether the record is in this list (a tree node's data may outlive an import).
    bool contains(const TAddrBookRec *record) const;

    // Number of records, the root included.
    qsizetype size() const { return m_size; }

    template<class Record>
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TAddrBookRec;
        using difference_type = std::ptrdiff_t;
        using pointer = Record *;
        using reference = Record &;
        explicit Iterator(Record *record = nullptr)
            : m_record(record)
        {
        }
        reference operator*() const { return *m_record; }
        pointer operator->() const { return m_record; }
        Iterator &operator++()
        {
            m_record = m_record->Next();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator &other) const = default;

    private:
        Record *m_record;
    };
    using iterator = Iterator<TAddrBookRec>;
    using const_iterator = Iterator<const TAddrBookRec>;

    // From the root to the tail.
    iterator begin() { return iterator(m_head.get()); }
    iterator end() { return iterator(); }
    const_iterator begin() const { return const_iterator(m_head.get()); }
    const_iterator end() const { return const_iterator(); }

private:
    void clear() noexcept;
    bool idTaken(std::int32_t id) const;
    std::int32_t newId() const;

    std::unique_ptr<TAddrBookRec> m_head;
    TAddrBookRec *m_tail = nullptr;
    qsizetype m_size = 0;
};

// The tree's sort rule: Kind + text of each node compared without regard to ASCII letter case, so groups
// ("D") come before devices ("F") and names sort case-insensitively. Negative, 0 or positive.
int CompareBookNodes(const QString &kind1, const QString &text1, const QString &kind2, const QString &text2);
