/*
 * Builds the debug menu's page tree. Each page keeps an ordered list of owned rows with its back
 * row held last, and every change to that list recomputes the rows' y positions. A child page is
 * linked through an index row on its parent that carries the child's name; findChild uses that row
 * to look the child up. Destroying a page moves the host off it, unlinks it from its parent and
 * deletes its children and rows.
 */
#include "gfx2d/debug/zDbgPage.h"

#include "gfx2d/debug/zDbgElement.h"
#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/zGfx2D.h"

#include <algorithm>

// The root has no parent, so its back row is made here rather than by addChildPage. Pages are set
// only once both rows are in the list.
zDbgPage::zDbgPage() {
    m_rows.push_back(new zDbgHeader(this));
    m_backRow = new zDbgIndexButton(u"Exit", nullptr, false);
    m_backRow->setColour(zDbgElement::TITLE_COLOUR);
    m_rows.push_back(m_backRow);
    for (zDbgElement* row : m_rows)
        row->setPage(this);
    layoutRows();
}

zDbgPage::zDbgPage(const zString& name) : m_name(name) {
    // add gives the header its page and a layout; m_backRow is still null here, so nothing is held
    // last yet.
    add(new zDbgHeader(this));
}

zDbgPage::~zDbgPage() {
    if (zDbgHost* host = zDbgHost::getInstance())
        if (host->getCurrentPage() == this)
            host->setCurrentPage(m_parent ? getRootPage() : nullptr);
    if (m_parent)
        m_parent->removeChild(this);
    while (!m_childPages.empty())
        delete m_childPages.front(); // each takes itself off the list
    for (zDbgElement* row : m_rows)
        delete row;
}

zDbgPage* zDbgPage::getRootPage() {
    zDbgPage* page = this;
    while (page->m_parent)
        page = page->m_parent;
    return page;
}

void zDbgPage::layoutRows() {
    int32_t y = 0;
    for (zDbgElement* row : m_rows) {
        row->setY(y);
        y += row->getHeight();
    }
}

void zDbgPage::add(zDbgElement* row) {
    if (!row)
        return;
    // The back row is popped and pushed again around the new row. Example: [header, Back] plus a
    // row gives [header, row, Back].
    if (m_backRow && !m_rows.empty() && m_rows.back() == m_backRow)
        m_rows.pop_back();
    m_rows.push_back(row);
    row->setPage(this);
    if (m_backRow)
        m_rows.push_back(m_backRow);
    layoutRows();
}

zDbgPage* zDbgPage::addChildPage(zDbgPage* child) {
    if (!child)
        return nullptr;
    child->m_parent = this;
    // The child's back row leads to this page, its parent.
    child->m_backRow = new zDbgIndexButton(u"Back", this, false);
    child->m_backRow->setColour(zDbgElement::TITLE_COLOUR);
    child->m_rows.push_back(child->m_backRow);
    child->m_backRow->setPage(child);
    child->layoutRows();
    m_childPages.push_back(child);
    add(new zDbgIndexButton(child->m_name, child, true));
    return child;
}

zDbgElement* zDbgPage::elementAt(const zVec2i& position) const {
    int32_t bottom = 0;
    for (zDbgElement* row : m_rows) {
        // Summing the heights gives each row's bottom. With heights 20 and 30, y 25 hits the
        // second row and y 50 gives null.
        bottom += row->getHeight();
        if (position.y < bottom)
            return row;
    }
    return nullptr;
}

void zDbgPage::removeChild(zDbgPage* child) {
    m_childPages.erase(std::remove(m_childPages.begin(), m_childPages.end(), child), m_childPages.end());
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        if (!(*it)->isKindOf(zDbgIndexButton::getStaticClass()))
            continue;
        zDbgIndexButton* index = static_cast<zDbgIndexButton*>(*it);
        // Only the first matching index row is removed, and the back row is never removed here.
        if (index->getTargetPage() != child || index == m_backRow)
            continue;
        // erase invalidates the iterator, which is why the method returns straight after.
        m_rows.erase(it);
        index->setPage(nullptr);
        layoutRows();
        delete index;
        return;
    }
}

zDbgPage* zDbgPage::findChild(const zString& name) const {
    for (zDbgElement* row : m_rows)
        if (row->isKindOf(zDbgIndexButton::getStaticClass())) {
            const zDbgIndexButton* index = static_cast<const zDbgIndexButton*>(row);
            if (index->getLabel() == name)
                return index->getTargetPage();
        }
    return nullptr;
}

void zDbgPage::removeElement(zDbgElement* row) {
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), row), m_rows.end());
    // Clearing m_backRow keeps add from moving a removed row back onto the page.
    if (row == m_backRow)
        m_backRow = nullptr;
    if (row)
        row->setPage(nullptr);
    layoutRows();
}

bool zDbgPage::holdsOnlyItsFrame() const {
    // Header and back row make 2 rows; without a back row, only the header counts.
    return m_rows.size() <= (m_backRow ? 2u : 1u);
}

void zDbgPage::draw(zGfx2D& gfx) {
    // Recomputed every draw, before any row draws, so sliders laying out inside draw read this
    // frame's column width.
    m_labelColumnWidth = 0;
    for (const zDbgElement* row : m_rows)
        m_labelColumnWidth = std::max(m_labelColumnWidth, row->getExtraWidth());
    gfx.pushTransform();
    for (zDbgElement* row : m_rows) {
        row->draw(gfx);
        gfx.translate(0.0f, (float)row->getHeight());
    }
    gfx.popTransform();
}
