/*
 * Shows the first frame's pictures before the engine exists. begin builds private codecs and
 * starts a Decoder thread that reads every picture, in order, into m_images. present waits for
 * that thread by destroying it, places each readable RGBA picture around the window centre, and
 * blends them all into one frame that covers their union, clipped to the window. It then gives
 * that frame to the window. handOverPictures runs only after the decoder is gone, and passes the
 * decoded non-PVR images to zImageAhead.
 */
#include "platform/zFirstFrame.h"

#include "core/math/zRecti.h"
#include "core/zLog.h"
#include "core/zThread.h"
#include "image/codecs/zImageCodecs.h"
#include "image/codecs/zImageLoaderManager.h"
#include "image/codecs/cImageWriterManager.h"
#include "files/zPath.h"
#include "image/zImage.h"
#include "image/zImageAhead.h"
#include "image/zImageRect.h"
#include "platform/zScreenWin.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Decodes every picture in order with the first frame's own codecs.
class zFirstFrame::Decoder : public zThread {
public:
    explicit Decoder(zFirstFrame& owner) : m_owner(owner) {}
    ~Decoder() override { join(); }
    void run() override {
        // One entry is added per picture, null when loading fails, so m_images[i] always matches
        // m_pictures[i].
        for (const zFirstFramePicture& picture : m_owner.m_pictures)
            m_owner.m_images.emplace_back(m_owner.m_loaders->loadFile(
                m_owner.m_folder.empty() ? picture.path : joinPath(m_owner.m_folder, picture.path)));
    }

private:
    zFirstFrame& m_owner;
};

namespace {

// Pixels are 4 bytes with alpha at byte 3, and 255 means fully opaque.
constexpr uint32_t kBytesPerPixel = 4;
constexpr uint32_t kAlphaByte = 3;
constexpr uint32_t kOpaque = 255;

// The picture alpha-blended at (left, top) over the frame, clipped to it.
// The frame's rows run from the top, as the window system's do; an image's
// row 0 is its bottom row.
void blendOver(zImage& frame, const zImage& picture, int32_t left, int32_t top) {
    // Clips the picture to the frame. With left -3, a picture 10 wide and a frame 5 wide, x runs
    // from 3 to 7 and lands on frame columns 0 to 4.
    const int32_t firstX = std::max(0, -left), lastX = std::min(picture.getWidth(), frame.getWidth() - left);
    const int32_t firstY = std::max(0, -top), lastY = std::min(picture.getHeight(), frame.getHeight() - top);
    for (int32_t y = firstY; y < lastY; ++y) {
        // Flips rows, so picture row y counted from the top is read from the bottom-up image data.
        const size_t pictureRow = (size_t)(picture.getHeight() - 1 - y);
        const uint8_t* from = picture.getData() + picture.getRowBytes() * pictureRow;
        uint8_t* to = frame.getData() + frame.getRowBytes() * (size_t)(top + y);
        for (int32_t x = firstX; x < lastX; ++x) {
            const uint8_t* source = from + (size_t)x * kBytesPerPixel;
            uint8_t* target = to + (size_t)(left + x) * kBytesPerPixel;
            const uint32_t alpha = source[kAlphaByte];
            // Fully transparent pixels leave the frame untouched, and opaque ones are copied
            // whole.
            if (alpha == 0)
                continue;
            if (alpha == kOpaque) {
                std::memcpy(target, source, kBytesPerPixel);
                continue;
            }
            // Rounded blend (s*a + t*(255-a) + 127)/255. For example, s 200 over t 0 at alpha 128
            // gives 25727/255 = 100. The result is then marked opaque.
            for (uint32_t channel = 0; channel < kAlphaByte; ++channel)
                target[channel] = (uint8_t)((source[channel] * alpha + target[channel] * (kOpaque - alpha) + kOpaque / 2) /
                                            kOpaque);
            target[kAlphaByte] = (uint8_t)kOpaque;
        }
    }
}

// The smallest rectangle holding both rectangles.
zRecti unite(const zRecti& a, const zRecti& b) {
    const int32_t left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int32_t right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return zRecti(left, top, right - left, bottom - top);
}

} // namespace

zFirstFrame::zFirstFrame() = default;

zFirstFrame::~zFirstFrame() {
    // Destroying the decoder joins its thread before the members it writes are destroyed.
    m_decoder.reset();
}

void zFirstFrame::begin(std::vector<zFirstFramePicture> pictures, const zString& folder) {
    // Ignored when there are no pictures, or while a decoder exists.
    if (pictures.empty() || m_decoder)
        return;
    m_pictures = std::move(pictures);
    m_folder = folder;
    // Codecs of its own: the engine's are made only after the window. PVR
    // pictures are decoded in software, as no renderer is known yet.
    const bool hardwarePvrtc = false;
    m_loaders.reset(new zImageLoaderManager());
    m_writers.reset(new cImageWriterManager());
    registerEngineImageCodecs(*m_loaders, *m_writers, hardwarePvrtc);
    m_decoder.reset(new Decoder(*this));
    m_decoder->start();
}

int32_t zFirstFrame::present(zScreenWin& window) {
    if (!m_decoder)
        return 0;
    // Destroying the decoder joins the thread, so every entry of m_images is final before it is
    // read. A second call finds no decoder and returns 0.
    m_decoder.reset();
    // Each readable picture's place, centred as a sprite is (half sizes in
    // integers); the frame covers them all, within the window.
    std::vector<std::pair<const zImage*, zRecti>> placed;
    zRecti covered;
    for (size_t i = 0; i < m_images.size(); ++i) {
        const zImage* picture = m_images[i].get();
        // Pictures that failed to load, are not RGBA_8888 or hold no data are logged and skipped.
        if (!picture || picture->getFormat() != RGBA_8888 || !picture->hasData()) {
            logText(u"WARNING: Missing Sprite [" + m_pictures[i].path + u"]");
            continue;
        }
        // Window 800x600, offset (10,-20) and a 100x50 picture give the place (400+10-50,
        // 300-20-25) = (360,255). The float offsets are truncated.
        const zRecti place(window.getWidth() / 2 + (int32_t)m_pictures[i].offsetX - picture->getWidth() / 2,
                           window.getHeight() / 2 + (int32_t)m_pictures[i].offsetY - picture->getHeight() / 2,
                           picture->getWidth(), picture->getHeight());
        // The first place seeds the union, so the default-constructed rectangle is never united.
        covered = placed.empty() ? place : unite(covered, place);
        placed.emplace_back(picture, place);
    }
    covered = intersectRecti(covered, zRecti(0, 0, window.getWidth(), window.getHeight()));
    bool shown = false;
    if (!placed.empty() && !isEmptyRecti(covered)) {
        // The frame is sized to the clipped union and zero-filled. Each picture is blended
        // relative to the union's corner, in placement order.
        zImage frame(covered.width, covered.height, RGBA_8888, 1);
        if (frame.hasData()) {
            std::fill(frame.getData(), frame.getData() + frame.getDataSize(), 0);
            for (const auto& picture : placed)
                blendOver(frame, *picture.first, picture.second.x - covered.x, picture.second.y - covered.y);
            shown = window.presentPicture(frame.getData(), frame.getWidth(), frame.getHeight(), covered.x, covered.y);
        }
    }
    // The count is reported only when the window accepted the frame.
    return shown ? (int32_t)placed.size() : 0;
}

void zFirstFrame::handOverPictures() {
    // While a decoder exists, the images are not final, so nothing is handed over.
    if (m_decoder)
        return;
    // PVR pictures are found by a case-insensitive extension test. Each moved image leaves a null
    // entry, and the clear drops whatever remains.
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i] && compareNoCase(getExtension(m_pictures[i].path), u"pvr") != 0)
            zImageAhead::deposit(m_pictures[i].path, std::move(m_images[i]));
    m_images.clear();
}
