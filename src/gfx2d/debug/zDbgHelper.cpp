/*
 * Keeps an owner's debug rows and overlays on one page of the installed debug screen, finding or
 * making that page lazily on each addition through ensurePage. The screen generation recorded when
 * the page is found tells later calls whether the page still belongs to the current screen. If a
 * newer screen has been installed, the old pointers are dropped and never touched. The destructor
 * takes back and deletes everything it added, then the page itself once nothing else is left on
 * it.
 */
#include "gfx2d/debug/zDbgHelper.h"

#include "gfx2d/debug/zDbgBoundRows.h"
#include "gfx2d/debug/zDbgHost.h"
#include "gfx2d/debug/zDbgOverlay.h"
#include "gfx2d/debug/zDbgPage.h"

void zDbgHelper::ensurePage() {
    // A page recorded under the current generation is still live, so no lookup is repeated.
    if (m_page && ownsLiveAdditions())
        return;
    // What was made for an earlier screen went with it.
    m_page = nullptr;
    m_elements.clear();
    m_overlays.clear();
    m_overlayRows.clear();
    zDbgHost* host = zDbgHost::getInstance();
    if (!host || !host->getRootPage())
        return;
    zDbgPage* root = host->getRootPage();
    // Recorded before the lookup, so later calls and the destructor compare against this screen's
    // generation.
    m_generation = zDbgHost::getGeneration();
    if (m_name.empty()) {
        m_page = root;
        return;
    }
    // Looked up by the label of an index row on the root page, so helpers with the same name share
    // one page.
    m_page = root->findChild(m_name);
    if (!m_page)
        m_page = root->addChildPage(new zDbgPage(m_name));
}

bool zDbgHelper::ownsLiveAdditions() const {
    return zDbgHost::getInstance() && m_generation == zDbgHost::getGeneration();
}

void zDbgHelper::addElement(zDbgElement* row) {
    if (!row)
        return;
    ensurePage();
    if (!m_page) {
        // Without a screen the row is deleted at once, so the caller must not use the pointer
        // after the call.
        delete row;
        return;
    }
    m_page->add(row);
    m_elements.push_back(row);
}

void zDbgHelper::addOverlay(zDbgOverlay* overlay, const zString& label) {
    if (!overlay)
        return;
    ensurePage();
    if (!m_page) {
        delete overlay;
        return;
    }
    m_overlays.push_back(overlay);
    zDbgHost::getInstance()->addOverlay(overlay);
    // The toggle row calls setOverlayEnabled on this helper, so it must not outlive the helper;
    // the destructor removes and deletes it.
    zDbgElement* row = new zDbgToggleButtonMethod2<zDbgHelper, zDbgOverlay*>(
        label, this, &zDbgHelper::setOverlayEnabled, overlay);
    m_overlayRows.push_back(row);
    m_page->add(row);
}

void zDbgHelper::setOverlayEnabled(zDbgOverlay* overlay, bool on) {
    if (overlay)
        overlay->setEnabled(on);
}

zDbgHelper::~zDbgHelper() {
    // What was made for a screen that has gone went with it.
    if (!m_page || !ownsLiveAdditions())
        return;
    zDbgHost* host = zDbgHost::getInstance();
    for (zDbgOverlay* overlay : m_overlays) {
        host->removeOverlay(overlay);
        delete overlay;
    }
    for (std::vector<zDbgElement*>* rows : {&m_elements, &m_overlayRows})
        for (zDbgElement* row : *rows) {
            m_page->removeElement(row);
            delete row;
        }
    // The root page is never deleted. A named page is deleted only when just its header and back
    // row remain; its destructor then also removes the parent's index row.
    if (m_page != host->getRootPage() && m_page->holdsOnlyItsFrame())
        delete m_page;
}
