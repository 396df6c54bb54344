#pragma once
// An engine with the start-up setting "debug" chosen, a 1024 x 768 logical
// screen and a recording application; the pointer driven through the
// platform's window messages, one engine frame per call.

#include "debug/zDbgScreen.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "gfx2d/debug/zDbgElement.h"
#include "gfx2d/debug/zDbgPage.h"
#include "os/osWindow.h"
#include "platform/zStartupSettings.h"

#include "platform/FrameTestSupport.h"

#include <string>
#include <vector>

namespace debugtest {

// Labels of a page's rows top to bottom; the header (the first row) reads
// "<header: name>".
inline std::vector<std::string> rowLabels(const zDbgPage& page) {
    std::vector<std::string> labels;
    for (const zDbgElement* row : page.getRows()) {
        if (row == page.getRows().front())
            labels.push_back("<header: " + toNarrow(page.getName()) + ">");
        else if (row->isKindOf(zDbgText::getStaticClass()))
            labels.push_back(toNarrow(static_cast<const zDbgText*>(row)->getLabel()));
        else
            labels.push_back("<" + toNarrow(row->getClass()->getName()) + ">");
    }
    return labels;
}

// The row of the page labelled so, or null.
inline zDbgElement* findRow(const zDbgPage& page, const std::string& label) {
    for (zDbgElement* row : page.getRows())
        if (row->isKindOf(zDbgText::getStaticClass()) &&
            toNarrow(static_cast<const zDbgText*>(row)->getLabel()) == label)
            return row;
    return nullptr;
}

// Notes its own deletion.
class NotingRow : public zDbgButton {
public:
    NotingRow(const zString& label, bool* deleted) : zDbgButton(label), m_deleted(deleted) {}
    ~NotingRow() override {
        if (m_deleted)
            *m_deleted = true;
    }
    void onRelease(const zVec2i&) override { ++releases; }
    int releases = 0;

private:
    bool* m_deleted;
};

class DebugFixture : public frametest::FrameFixture {
protected:
    static constexpr int32_t SCREEN_WIDTH = 1024;
    static constexpr int32_t SCREEN_HEIGHT = 768;

    // Debug setting, then the engine over a sized screen and the application.
    void start(int32_t debug = 1) {
        startupSettings().debug = debug;
        startWith(new frametest::SizedScreen(SCREEN_WIDTH, SCREEN_HEIGHT), {});
        application = startApplication();
    }
    zDbgScreen* screen() const { return m_engine->getDebugOverlay(); }

    void send(uint32_t message, os::WPARAM wParam, int32_t x, int32_t y) {
        m_platform->windowProc(nullptr, message, wParam, os::makePointLParam(x, y));
    }
    // One frame after each pointer change.
    void press(int32_t x, int32_t y) {
        send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, x, y);
        frame();
    }
    void moveHeld(int32_t x, int32_t y) {
        send(os::WM_MOUSEMOVE, os::MK_LBUTTON, x, y);
        frame();
    }
    void release(int32_t x, int32_t y) {
        send(os::WM_LBUTTONUP, 0, x, y);
        frame();
    }
    void click(int32_t x, int32_t y) {
        press(x, y);
        release(x, y);
    }
    // Clicks the row of the current page labelled so.
    void clickRow(const std::string& label) {
        zDbgPage* page = screen()->getCurrentPage();
        ASSERT_NE(page, nullptr);
        zDbgElement* row = findRow(*page, label);
        ASSERT_NE(row, nullptr) << label;
        click(10, row->getY() + 1);
    }
    // The application's updates during one frame.
    size_t frame() {
        application->steps.clear();
        m_engine->update();
        return application->steps.size();
    }
    void openMenu() {
        click(1, 1);
        ASSERT_TRUE(screen()->isOpen());
    }

    frametest::RecordingApplication* application = nullptr;
};

} // namespace debugtest
