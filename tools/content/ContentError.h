#pragma once
// The error of a content tool: the source file, the line (0 when the error
// belongs to no line) and what was expected there.

#include <stdexcept>
#include <string>

namespace content {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(format(file, line, message)), m_file(file), m_line(line) {}

    const std::string& file() const { return m_file; }
    int line() const { return m_line; }

private:
    static std::string format(const std::string& file, int line, const std::string& message) {
        return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
    }

    std::string m_file;
    int m_line;
};

} // namespace content
