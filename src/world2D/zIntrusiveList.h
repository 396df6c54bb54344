#pragma once
// Intrusive doubly linked list of items that carry their own link, so that
// linking and unlinking take constant time and no allocation. New items join
// at the newest end; walks go from the oldest to the newest. A walk made
// with a Walker survives the unlinking of any item during the walk, the
// current one included.

#include <algorithm>
#include <cstdint>
#include <vector>

template <typename T>
class zListLink {
public:
    bool isLinked() const { return m_newer != nullptr; }
    T* getItem() const { return m_item; }

private:
    template <typename>
    friend class zIntrusiveList;

    zListLink* m_newer = nullptr;
    zListLink* m_older = nullptr;
    T* m_item = nullptr;
};

template <typename T>
class zIntrusiveList {
public:
    using Link = zListLink<T>;

    zIntrusiveList() {
        m_end.m_newer = &m_end;
        m_end.m_older = &m_end;
    }
    zIntrusiveList(const zIntrusiveList&) = delete;
    zIntrusiveList& operator=(const zIntrusiveList&) = delete;

    int32_t getCount() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    T* getOldest() const { return m_end.m_newer == &m_end ? nullptr : m_end.m_newer->m_item; }

    void pushNewest(Link& link, T* item) {
        link.m_item = item;
        link.m_older = m_end.m_older;
        link.m_newer = &m_end;
        m_end.m_older->m_newer = &link;
        m_end.m_older = &link;
        ++m_count;
    }

    void unlink(Link& link) {
        if (!link.isLinked())
            return;
        // A walk standing on the item steps back, so it goes on with the item's successor.
        for (Walker* walker : m_walkers)
            if (walker->m_current == &link)
                walker->m_current = link.m_older;
        link.m_older->m_newer = link.m_newer;
        link.m_newer->m_older = link.m_older;
        link.m_newer = nullptr;
        link.m_older = nullptr;
        --m_count;
    }

    // Calls the function for every item, oldest first; items linked during
    // the walk are reached too.
    template <typename Function>
    void forEach(Function function) {
        Walker walker(*this);
        while (T* item = walker.next())
            function(item);
    }

    // Relinks every item in the order of the vector (oldest first); the
    // vector must hold exactly the items of the list.
    void relinkInOrder(const std::vector<T*>& items, Link T::*member) {
        Link* previous = &m_end;
        for (T* item : items) {
            Link& link = item->*member;
            previous->m_newer = &link;
            link.m_older = previous;
            previous = &link;
        }
        previous->m_newer = &m_end;
        m_end.m_older = previous;
    }

    class Walker {
    public:
        explicit Walker(zIntrusiveList& list) : m_list(list), m_current(&list.m_end) {
            list.m_walkers.push_back(this);
        }
        ~Walker() { m_list.m_walkers.erase(std::find(m_list.m_walkers.begin(), m_list.m_walkers.end(), this)); }
        Walker(const Walker&) = delete;
        Walker& operator=(const Walker&) = delete;

        // The next item, or null at the end. The successor is read only when
        // asked for, so items linked meanwhile at the newest end are reached.
        T* next() {
            if (m_done)
                return nullptr;
            Link* following = m_current->m_newer;
            if (following == &m_list.m_end) {
                m_done = true;
                return nullptr;
            }
            m_current = following;
            return following->m_item;
        }

    private:
        friend class zIntrusiveList;
        zIntrusiveList& m_list;
        Link* m_current; // the sentinel before the first call
        bool m_done = false;
    };

private:
    Link m_end; // sentinel: its newer link is the oldest item, its older the newest
    int32_t m_count = 0;
    std::vector<Walker*> m_walkers;
};
