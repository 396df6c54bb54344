/*
 * Reads a source file whole and copies its bytes to the output unchanged. Data files are first
 * parsed as JSON with comments allowed, and a parse failure becomes a ContentError carrying the
 * reported line. Only the original text is written, never the parsed value.
 */
#include "DataFileCheck.h"

#include "ContentError.h"

#include <json/json.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace content {

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(path, 0, "the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void DataFileCheck::copy(const std::string& sourcePath, const std::string& outPath, OutputFiles& out) {
    const std::string text = readAll(sourcePath);
    Json::Reader reader;
    Json::Value root;
    // The third argument keeps comments, so files with comments are accepted and copied with them.
    if (!reader.parse(text, root, true)) {
        const std::string message = reader.getFormattedErrorMessages();
        std::smatch match;
        int line = 0;
        if (std::regex_search(message, match, std::regex("Line ([0-9]+)")))
            line = std::stoi(match[1].str());
        // Keeps the first two lines of the reader's message, joined by a space below, so the error
        // fits one line; the line number stays 0 when no "Line N" appears.
        std::string first = message.substr(0, message.find('\n', message.find('\n') + 1));
        for (char& c : first)
            if (c == '\n')
                c = ' ';
        throw ContentError(sourcePath, line, "expected JSON: " + first);
    }
    out.addText(outPath, text);
}

void copyFile(const std::string& sourcePath, const std::string& outPath, OutputFiles& out) {
    out.addText(outPath, readAll(sourcePath));
}

} // namespace content
