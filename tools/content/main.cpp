// quarnel_content: turns the text sources of the content folder into the
// files of the resource tree.
//
//   quarnel_content [--fonts DIR] KIND SOURCE OUT [OUT...]
//
// KIND is scene (".cgla"), image (PNG, PVR or tiles with their multi-sprite
// definition), font (OUT.bin and OUT.png), sound (Ogg Vorbis), data (a JSON
// data file, checked and copied) or copy. Every OUT gets the same result.
// Errors name the source, the line and what was expected; nothing is written
// then, and the status is 1 (2 for a wrong command line).

#include "content/ContentError.h"
#include "content/DataFileCheck.h"
#include "content/FontBaker.h"
#include "content/GlaSourceCompiler.h"
#include "content/ImageRecipe.h"
#include "content/OggWriter.h"
#include "content/OutputFiles.h"
#include "content/SoundRecipe.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr float kOggQuality = 0.4f;

int usage() {
    std::fprintf(stderr, "usage: quarnel_content [--fonts DIR] scene|image|font|sound|data|copy SOURCE OUT [OUT...]\n");
    return kUsage;
}

void make(const std::string& kind, const std::string& source, const std::string& outPath,
          const content::ToolFolders& folders, content::OutputFiles& out) {
    using namespace content;
    if (kind == "scene") {
        out.add(outPath, GlaSourceCompiler::compile(SourceText::load(source)));
    } else if (kind == "image") {
        ImageRecipe::make(SourceText::load(source), outPath, folders, out);
    } else if (kind == "font") {
        FontBaker::make(SourceText::load(source), outPath, folders, out);
    } else if (kind == "sound") {
        const SoundPcm pcm = SoundRecipe::synthesize(SourceText::load(source));
        std::vector<uint8_t> bytes = OggWriter::encode(pcm.samples, pcm.channels, SoundPcm::kRate, kOggQuality);
        if (bytes.empty())
            throw ContentError(source, 0, "the encoder refused the sound");
        out.add(outPath, std::move(bytes));
    } else if (kind == "data") {
        DataFileCheck::copy(source, outPath, out);
    } else {
        copyFile(source, outPath, out);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    content::ToolFolders folders;
    if (args.size() >= 2 && args[0] == "--fonts") {
        folders.fonts = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 3)
        return usage();
    const std::string& kind = args[0];
    if (kind != "scene" && kind != "image" && kind != "font" && kind != "sound" && kind != "data" && kind != "copy")
        return usage();
    try {
        content::OutputFiles out;
        for (size_t i = 2; i < args.size(); ++i)
            make(kind, args[1], args[i], folders, out);
        out.commit();
    } catch (const content::ContentError& error) {
        std::fprintf(stderr, "%s: error: %s\n", kind.c_str(), error.what());
        return kFailed;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: error: %s: %s\n", kind.c_str(), args[1].c_str(), error.what());
        return kFailed;
    }
    return 0;
}
