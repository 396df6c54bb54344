/*
 * Splits and joins path text. fileNameStart and extensionDot find where the file name and its
 * extension begin, and getExtension, getFileTitle, replaceExtension and insertNameSuffix all rely
 * on them, so they agree on every path. The joining functions differ only in which part passes
 * through normalizeSlashes. normalizePath folds ".." steps with a stack of slash positions, and
 * makeRelativePath compares against a base case-blind.
 */
#include "files/zPath.h"

#include <vector>

// Only units from start are converted, but the trailing "/" is dropped wherever it stands, and
// only one of them: "a//" becomes "a/".
void normalizeSlashes(zString& path, size_t start) {
    for (size_t i = start; i < path.size(); ++i) {
        if (path[i] == u'\\')
            path[i] = u'/';
    }
    if (!path.empty() && path.back() == u'/')
        path.pop_back();
}

zString pathFromNarrow(const char* path) {
    zString out(path);
    normalizeSlashes(out);
    return out;
}

zString pathFromWide(const char16_t* path) {
    zString out(path ? path : u"");
    normalizeSlashes(out);
    return out;
}

// The folder's trailing separator is dropped before "/" is added, so "a/" and "x" give "a/x"; an
// empty folder gives "/x".
zString joinPath(const zString& folder, const zString& name) {
    zString out = folder;
    normalizeSlashes(out);
    out += u'/';
    out += name;
    return out;
}

zString combinePath(const zString& folder, const zString& name) {
    zString out = folder;
    out += u'/';
    size_t nameStart = out.size();
    out += name;
    // Converting from nameStart leaves the folder's units alone; with an empty name the added "/"
    // is the last unit and is dropped, so "a" and "" give "a".
    normalizeSlashes(out, nameStart);
    return out;
}

zString appendPath(const zString& folder, const zString& name) {
    zString out = folder;
    out += u'/';
    out += name;
    return out;
}

namespace {

const char16_t kSeparators[] = u"/\\";

// Where the file name begins: after the last "/" or "\"; 0 when none.
size_t fileNameStart(const zString& path) {
    const size_t slash = path.find_last_of(kSeparators);
    return slash == zString::npos ? 0 : slash + 1;
}

// The dot that begins the file name's extension, npos when it has none.
// Dots in folder names never count, nor the leading dots of a dot file.
size_t extensionDot(const zString& path) {
    const size_t start = fileNameStart(path);
    const size_t dot = path.rfind(u'.');
    if (dot == zString::npos || dot < start)
        return zString::npos;
    // ".config" gives firstNonDot 1, past its dot at 0, and a name of dots only gives npos, so
    // neither has an extension.
    const size_t firstNonDot = path.find_first_not_of(u'.', start);
    return firstNonDot < dot ? dot : zString::npos;
}

} // namespace

zString parentFolder(const zString& path) {
    const size_t start = fileNameStart(path);
    if (start == 0)
        return zString();
    // The separator is kept here so normalizeSlashes converts and drops it: "a\\b\\c.txt" gives
    // "a/b", and "/x" gives an empty path.
    zString out = path.substr(0, start);
    normalizeSlashes(out);
    return out;
}

namespace {

// ".." standing as a whole folder name at i.
bool isParentStep(const zString& path, size_t i) {
    if (path[i] != u'.' || i + 1 >= path.size() || path[i + 1] != u'.')
        return false;
    bool startsName = i == 0 || path[i - 1] == u'/';
    bool endsName = i + 2 == path.size() || path[i + 2] == u'/';
    return startsName && endsName;
}

// Erases from first up to the step's second dot, and the "/" after it.
void eraseThroughStep(zString& path, size_t first, size_t step) {
    size_t end = step + 2;
    if (end < path.size() && path[end] == u'/')
        ++end;
    path.erase(first, end - first);
}

} // namespace

void normalizePath(zString& path) {
    for (char16_t& unit : path) {
        if (unit == u'\\')
            unit = u'/';
    }
    if (path.size() < 2)
        return;
    std::vector<size_t> slashes;
    size_t i = 0;
    // size() >= 2 is tested again because erasures shrink the path, and size() - 1 would wrap on
    // an empty one; the last unit is never scanned, since ".." needs two.
    while (path.size() >= 2 && i < path.size() - 1) {
        if (path[i] == u'/') {
            slashes.push_back(i);
            ++i;
        } else if (isParentStep(path, i)) {
            // For "a/b/../c" at i=4, slashes is {1, 3}: 3 precedes the step and k=1 precedes "b",
            // so units 2 to 6 are erased, giving "a/c", and the scan resumes at k.
            if (slashes.size() >= 2) {
                slashes.pop_back();
                size_t k = slashes.back();
                slashes.pop_back();
                eraseThroughStep(path, k + 1, i);
                i = k;
            } else if (slashes.size() == 1) {
                // The rest is a path of its own: scan it afresh.
                eraseThroughStep(path, 0, i);
                slashes.clear();
                i = 0;
            } else {
                // A ".." with no folder before it, as in "../a", ends the scan and stays in the
                // path.
                break;
            }
        } else {
            ++i;
        }
    }
    if (!path.empty() && path.back() == u'/')
        path.pop_back();
}

namespace {

char16_t foldUnit(char16_t u) {
    return (u >= u'A' && u <= u'Z') ? (char16_t)(u + (u'a' - u'A')) : u;
}

} // namespace

zString makeRelativePath(const zString& path, const zString& base) {
    zString folder = base;
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    size_t lastSlash = zString::npos;
    for (size_t i = 0; i < path.size() && i < folder.size(); ++i) {
        if (foldUnit(path[i]) != foldUnit(folder[i]))
            break;
        if (path[i] == u'/')
            lastSlash = i;
    }
    zString out;
    if (lastSlash == zString::npos) {
        out = path;
    } else {
        // Each "/" left in the base is a folder to climb: "Data/Gfx/a.png" against base "data/snd"
        // matches through "Data/", leaves "snd/" and gives "../Gfx/a.png".
        zString rest = folder.substr(lastSlash + 1);
        for (char16_t unit : rest) {
            if (unit == u'/')
                out += u"../";
        }
        out += path.substr(lastSlash + 1);
    }
    normalizeSlashes(out);
    return out;
}

zString getExtension(const zString& path) {
    const size_t dot = extensionDot(path);
    return dot == zString::npos ? zString() : path.substr(dot + 1);
}

zString getFileName(const zString& path) {
    return path.substr(fileNameStart(path));
}

bool isPlainName(const zString& name) {
    if (name.empty() || name == u"." || name == u"..")
        return false;
    static const char16_t forbidden[] = {u'/', u'\\', u'\0'};
    // The count is passed because the array ends in the zero unit, which a search up to the
    // terminator would not look for.
    return name.find_first_of(forbidden, 0, sizeof(forbidden) / sizeof(forbidden[0])) == zString::npos;
}

bool staysInsideTree(const zString& name) {
    if (name.empty() || name[0] == u'/' || name[0] == u'\\' || name.find(u':') != zString::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == zString::npos)
            end = name.size();
        if (name.compare(start, end - start, u"..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

zString getFileTitle(const zString& path) {
    const size_t start = fileNameStart(path);
    const size_t dot = extensionDot(path);
    return path.substr(start, dot == zString::npos ? zString::npos : dot - start);
}

void replaceExtension(zString& path, const zString& extension) {
    const size_t dot = extensionDot(path);
    if (dot != zString::npos)
        path.erase(dot);
    if (extension.empty())
        return;
    if (extension[0] != u'.')
        path += u'.';
    path += extension;
}

zString insertNameSuffix(const zString& path, const zString& suffix) {
    const size_t dot = extensionDot(path);
    if (dot == zString::npos)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}
