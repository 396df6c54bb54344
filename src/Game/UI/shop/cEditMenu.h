#pragma once
// The upgrade screen (front-end screens 3 and 4): the shop between levels on
// the scene "UpgradeScreen". It hosts the tank upgrades page and the
// drop-slot page on its two rectangles; a tab button makes one page take
// input while the other stays dimmed behind it. "Close" slides to the level
// select, "Home" goes straight to the main menu (the pages park and rebuild
// on return), "Next" loads the next level, or the main menu after the last.
// The pages are components of the front-end object too and die with it.

#include "Game/UI/menu/cBaseMenu.h"
#include "core/zObject.h"

class cEditDropSlotsMenu;
class cEditUpgradesMenu;
class cFrontEnd;
class cGlaControllerButton;
class cShopPage;

class cEditMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cEditMenu)
public:
    // The page that takes input.
    enum Tab : int32_t { TAB_UPGRADES = 0, TAB_DROP_SLOTS = 1 };
    // The shared background lies this many layers behind the screen.
    static constexpr int32_t BACKGROUND_LAYERS_BEHIND = 100;
    // "CloseBtn" draws this many layers in front of the screen.
    static constexpr int32_t CLOSE_BUTTON_LAYERS_IN_FRONT = 4;
    // The colour of the page behind the active one.
    static const zRGBA DIMMED_PAGE_COLOUR;

    explicit cEditMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;
    // Hides both pages: neither draws, updates nor takes input.
    void hideSubMenus() override;

    int32_t stateEntry(int32_t phase, int32_t argument);
    int32_t stateUpgradesTab(int32_t phase, int32_t argument);
    int32_t stateDropSlotsTab(int32_t phase, int32_t argument);
    int32_t stateClose(int32_t phase, int32_t argument);
    int32_t stateHome(int32_t phase, int32_t argument);
    int32_t stateNext(int32_t phase, int32_t argument);

    cEditUpgradesMenu* getUpgradesPage() const;
    cEditDropSlotsMenu* getDropSlotsPage() const;
    cGlaControllerButton* getCloseButton() const { return m_closeButton; }
    cGlaControllerButton* getUpgradesTabButton() const { return m_upgradesTab; }
    cGlaControllerButton* getDropSlotsTabButton() const { return m_dropSlotsTab; }

    int32_t currentTab = TAB_UPGRADES;
    zWeakRefT<cEditUpgradesMenu> upgradesPage;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    // Makes the pages that do not exist yet, hidden, on their rectangles.
    void makeMissingPages();
    // Each page on its rectangle, which moves with the screen.
    void placePages();
    zVec2f pagePosition(const zString& rectangleName) const;
    // The page takes input and shows in full; the other is dimmed and idle.
    void selectTab(cShopPage* shown, cShopPage* behind, int32_t tab);
    void post(zEvent& event);

    cGlaControllerButton* m_closeButton = nullptr;
    cGlaControllerButton* m_upgradesTab = nullptr;
    cGlaControllerButton* m_dropSlotsTab = nullptr;

    zWeakRefT<cEditDropSlotsMenu> m_dropSlotsPage;
};
