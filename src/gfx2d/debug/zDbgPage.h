#pragma once
// A page of the debug menu: a header row, its rows top to bottom and, once
// it has a parent (and always on the root page), a back row kept last. A page
// owns its rows and its child pages.

#include "core/zString.h"
#include "core/math/zVec2i.h"

#include <cstdint>
#include <vector>

class zDbgElement;
class zDbgIndexButton;
class zGfx2D;

class zDbgPage {
public:
    // The root page: no name, a header and the back row "Exit" that closes the menu.
    zDbgPage();
    // A named page with its header; it gets its back row from its parent.
    explicit zDbgPage(const zString& name);
    // Moves a screen showing this page back to the root page, leaves the
    // parent, destroys the child pages and deletes every row.
    virtual ~zDbgPage();
    zDbgPage(const zDbgPage&) = delete;
    zDbgPage& operator=(const zDbgPage&) = delete;

    // Rows stack from the top; the label column is the widest extra width.
    virtual void draw(zGfx2D& gfx);

    // Takes ownership; the back row stays last. Null does nothing.
    void add(zDbgElement* row);
    // Takes ownership of the child: gives it the back row "Back" leading
    // here and adds an index row leading to it. Answers the child.
    zDbgPage* addChildPage(zDbgPage* child);
    // The first row whose bottom lies below the position's y; null past the
    // last row. x is not looked at.
    zDbgElement* elementAt(const zVec2i& position) const;
    // Takes the child off this page and deletes the index row leading to it;
    // the child itself is not deleted.
    void removeChild(zDbgPage* child);
    // The target of the first index row labelled exactly with the name.
    zDbgPage* findChild(const zString& name) const;
    // Takes every occurrence of the row off the page without deleting it.
    void removeElement(zDbgElement* row);
    // True when only the header and the back row (if any) remain.
    bool holdsOnlyItsFrame() const;

    zString getName() const { return m_name; }
    void setName(const zString& name) { m_name = name; }
    zDbgPage* getParent() const { return m_parent; }
    zDbgPage* getRootPage();
    const std::vector<zDbgElement*>& getRows() const { return m_rows; }
    const std::vector<zDbgPage*>& getChildPages() const { return m_childPages; }
    zDbgIndexButton* getBackRow() const { return m_backRow; }
    int32_t getLabelColumnWidth() const { return m_labelColumnWidth; }

private:
    void layoutRows();

    zDbgIndexButton* m_backRow = nullptr; // also in m_rows
    std::vector<zDbgElement*> m_rows;     // owned
    zString m_name;
    std::vector<zDbgPage*> m_childPages;  // owned
    zDbgPage* m_parent = nullptr;
    int32_t m_labelColumnWidth = 0;
};
