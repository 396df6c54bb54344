#pragma once
// The window's first frame: a few pictures that the application names from
// the command line before the window exists (what its first screen, or that
// screen's loading screen, shows at rest). They are decoded on a thread of
// their own while the window and its renderer are made, and drawn and
// presented the moment the window exists, long before the engine and the
// application are built. The platform owns it for its start-up.

#include "core/zString.h"

#include <cstdint>
#include <memory>
#include <vector>

class zImage;
class zImageLoaderManager;
class cImageWriterManager;
class zScreenWin;

struct zFirstFramePicture {
    zString path;
    // The picture's centre, in pixels from the window's centre.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

// The pictures for a command line and a window of that size; none leaves a
// cleared first frame.
using zFirstFrameChooser = std::vector<zFirstFramePicture> (*)(const zString& commandLine, int32_t width,
                                                                int32_t height);

class zFirstFrame {
public:
    zFirstFrame();
    // Waits for the decoding.
    ~zFirstFrame();
    zFirstFrame(const zFirstFrame&) = delete;
    zFirstFrame& operator=(const zFirstFrame&) = delete;

    // Starts decoding the pictures on a thread; nothing for none. Their
    // names lie below the folder (the working folder when empty), as they
    // will below the engine's working folder.
    void begin(std::vector<zFirstFramePicture> pictures, const zString& folder = zString());
    // Waits for the decoding, then presents a frame of the window's size:
    // each picture that could be read, in order, alpha-blended at its place
    // over black (the clear colour), handed to the window system as one
    // ready picture, so that the GL driver compiles nothing for it. A
    // picture that cannot be read is logged and left out. Answers how many
    // were shown: 0 presents nothing (no pictures, none readable, or a
    // window system that takes no pictures).
    int32_t present(zScreenWin& window);
    // Once the engine stands: the pictures read for the frame go to the
    // decode workers' results, so that the screen which shows them next
    // takes them instead of decoding them again. PVR pictures, decoded here
    // in software, are left out, as is everything after present.
    void handOverPictures();

private:
    class Decoder;

    std::vector<zFirstFramePicture> m_pictures;
    zString m_folder;
    std::vector<std::unique_ptr<zImage>> m_images;
    std::unique_ptr<zImageLoaderManager> m_loaders;
    std::unique_ptr<cImageWriterManager> m_writers;
    std::unique_ptr<Decoder> m_decoder;
};
