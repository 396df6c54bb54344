#pragma once
// The block through which an engine or game object adds its debug rows and
// overlays; a member of that object. Rows go to the page named by setName
// under the menu's root page (the root page itself for no name), made when
// missing. Destroying the block removes everything it added, and the page
// too when only its header and back row are left. Without a debug screen
// whatever it is given is deleted at once.

#include "core/zString.h"

#include <cstdint>
#include <vector>

class zDbgElement;
class zDbgOverlay;
class zDbgPage;

class zDbgHelper {
public:
    zDbgHelper() = default;
    ~zDbgHelper();
    zDbgHelper(const zDbgHelper&) = delete;
    zDbgHelper& operator=(const zDbgHelper&) = delete;

    // The page name; set it before the first addition.
    void setName(const zString& name) { m_name = name; }
    const zString& getName() const { return m_name; }

    // Takes ownership of the row.
    void addElement(zDbgElement* row);
    // Takes ownership of the overlay; it joins the screen's overlays with a
    // toggle row of the label on the page, starting off.
    void addOverlay(zDbgOverlay* overlay, const zString& label);
    void setOverlayEnabled(zDbgOverlay* overlay, bool on);

    // The page it adds to; null before the first addition or without a screen.
    zDbgPage* getPage() const { return m_page; }

private:
    void ensurePage();
    // True while the page and what was added to it still belong to the
    // installed screen.
    bool ownsLiveAdditions() const;

    std::vector<zDbgElement*> m_elements;
    std::vector<zDbgOverlay*> m_overlays;
    std::vector<zDbgElement*> m_overlayRows;
    zDbgPage* m_page = nullptr;
    zString m_name;
    uint32_t m_generation = 0; // of the screen the page belongs to
};
