/*
 * Tests for the OS layer on a Linux system: clock conversion, the usable core count, unique
 * temporary file names, headless message boxes and the headless switch, the URL filter, and
 * starting a URL opener. Several tests change process-wide state (CPU affinity, environment
 * variables) and put it back before returning, because later tests run in the same process. The
 * opener tests point the opener variable at a shell script that records each run's arguments in a
 * file of its own. The test then polls that folder for finished records.
 */
#include "os/osClock.h"
#include "os/osEnvironment.h"
#include "os/osFiles.h"
#include "os/osMessageBox.h"
#include "os/osShell.h"
#include "os/osThread.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <dirent.h>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(OsClockTest, CounterConvertsToNanosecondsForAnyFrequency) {
    struct Case {
        uint64_t counter, frequency, nanoseconds;
    } cases[] = {
        {1000000000ull, 1000000000ull, 1000000000ull},
        {10000000ull, 10000000ull, 1000000000ull},        // 10 MHz
        {5, 3, 1666666666ull},                            // truncates
        {3579545ull * 3600ull, 3579545ull, 3600000000000ull},
        // Counters whose product with 1e9 overflows 64 bits.
        {10000000ull * 86400ull * 365ull, 10000000ull, 86400ull * 365ull * 1000000000ull},
        {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 1000000000ull},
        {7, 0, 0},
    };
    // Each case expects counter * 1e9 / frequency, truncated. For example, 5 / 3 seconds is
    // 1666666666 ns. The year-long 10 MHz counter times 1e9 is about 3.15e23, far past 2^64, so
    // the conversion must not form that product directly. A zero frequency gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(os::counterToNanoseconds(c.counter, c.frequency), c.nanoseconds)
            << c.counter << " / " << c.frequency;
}

TEST(OsClockTest, ReadingsFollowTheWallClock) {
    uint64_t frequency = os::queryPerformanceFrequency();
    ASSERT_GT(frequency, 0u);
    // Both readings use the same frequency, so their difference is elapsed time in nanoseconds.
    uint64_t before = os::counterToNanoseconds(os::queryPerformanceCounter(), frequency);
    std::this_thread::sleep_for(std::chrono::microseconds(16700));
    uint64_t after = os::counterToNanoseconds(os::queryPerformanceCounter(), frequency);
    // sleep_for blocks for at least the given time, so the difference is at least 16700 us =
    // 16,700,000 ns.
    EXPECT_GE(after - before, 16700000u);
    EXPECT_LT(after - before, 16700000u + 500000000u); // generous for loaded machines
}

// The count follows the affinity mask, not the machine's core count: a
// process held to one core gets one.
TEST(OsThreadTest, UsableCoresFollowTheAffinityMask) {
    cpu_set_t original;
    CPU_ZERO(&original);
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(os::usableCoreCount(), CPU_COUNT(&original));
    // sched_getaffinity succeeded, so the mask holds at least one CPU and this loop stops; that
    // CPU becomes the only allowed one.
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    EXPECT_EQ(os::usableCoreCount(), 1);
    // The original mask is restored even when the expectation above fails, because EXPECT does not
    // return early.
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}

// A unique tail is what createUniqueFile puts after its prefix: exactly six
// letters or digits.
TEST(OsFilesTest, UniqueTailsAreSixLettersOrDigitsAfterThePrefix) {
    const struct {
        const char16_t* name;
        bool unique;
    } cases[] = {
        {u"a.dat.tmpAb12Z9", true},  {u"a.dat.tmp000000", true},  {u"a.dat.tmpABCDE", false},
        {u"a.dat.tmpABCDEFG", false}, {u"a.dat.tmpAB-12x", false}, {u"a.dat.tmpAB\u00e912", false},
        {u"b.dat.tmpABCDEF", false},  {u"xa.dat.tmpABCDEF", false}, {u"a.dat.tmp", false},
    };
    // The tail must follow exactly the prefix "a.dat.tmp". Five or seven characters, a dash, an
    // accented letter, a different prefix, extra leading text and an empty tail are all refused.
    for (const auto& c : cases)
        EXPECT_EQ(os::hasUniqueTail(c.name, u"a.dat.tmp"), c.unique) << toNarrow(c.name);

    TempDir folder;
    const zString prefix = toWide(folder.file("a.dat.tmp"));
    zString made;
    // The name createUniqueFile actually made is returned in made and must pass the same check;
    // the open FILE is closed at once.
    FILE* file = os::createUniqueFile(prefix, made);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(os::hasUniqueTail(made, prefix)) << toNarrow(made);
}

TEST(OsMessageBoxTest, HeadlessBoxWritesToStandardErrorAndAnswersTheDefault) {
    ASSERT_TRUE(os::isHeadless()); // the test main sets QUARNEL_HEADLESS=1
    struct Case {
        uint32_t flags;
    } cases[] = {{os::MB_OK}, {os::MB_OKCANCEL | os::MB_ICONEXCLAMATION}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        // The answer is IDOK for both the OK and the OK/Cancel flags. The text goes to standard
        // error as the caption in brackets (é as UTF-8 C3 A9), then the message and a final
        // newline.
        int answer = os::messageBox(nullptr, u"Caption \u00e9", u"Line one\nLine two", c.flags);
        std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, os::IDOK);
        EXPECT_EQ(written, "[Caption \xc3\xa9]\nLine one\nLine two\n");
    }
}

TEST(OsMessageBoxTest, HeadlessFollowsTheSwitchAndTheDisplay) {
    // The switch and display are saved here and put back at the end, because other tests expect
    // the switch the test main set.
    std::string saved = std::getenv("QUARNEL_HEADLESS");
    const char* display = std::getenv("DISPLAY");
    std::string savedDisplay = display ? display : "";

    // With the switch at "0", the display variables decide; both X and Wayland are unset, so no
    // display is seen.
    setenv("QUARNEL_HEADLESS", "0", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_TRUE(os::isHeadless()); // no display
    // A display with the switch off means not headless, while the switch at "1" forces headless
    // even with a display.
    setenv("DISPLAY", ":99", 1);
    EXPECT_FALSE(os::isHeadless());
    setenv("QUARNEL_HEADLESS", "1", 1);
    EXPECT_TRUE(os::isHeadless());

    setenv("QUARNEL_HEADLESS", saved.c_str(), 1);
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

TEST(OsShellTest, OnlyPlainWebAndMailAddressesAreOpenable) {
    struct Case {
        const char16_t* address;
        bool openable;
    } cases[] = {
        {u"https://example.org/x", true},
        {u"http://example.org/a?b=c#d", true},
        {u"HTTPS://example.org", true},
        {u"mailto:someone@example.org", true},
        {u"https:", false},
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"/usr/bin/xterm", false},
        {u"", false},
        {u"https://example.org/;rm -rf ~", false},
        {u"https://example.org/$(id)", false},
        {u"https://example.org/`id`", false},
        {u"https://example.org/a|b", false},
        {u"https://example.org/a&b", false},
        {u"https://example.org/a>b", false},
        {u"https://example.org/'a'", false},
        {u"https://example.org/a\\b", false},
        {u"https://example.org/a\nb", false},
        {u"https://example.org/\u00e9", false},
    };
    // Only http, https (in any letter case) and mailto with something after the scheme pass. Other
    // schemes, bare paths and empty text are refused. So is any address holding shell characters,
    // a backslash, a newline or non-ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(os::isOpenableUrl(c.address), c.openable)
            << std::string(c.address, c.address + std::char_traits<char16_t>::length(c.address));
}

// A stand-in opener: each run writes its arguments, one per line, to a file
// of its own in the opener's folder.
class RecordingOpener {
public:
    // mkdtemp replaces XXXXXX and creates the folder. The script writes each argument on its own
    // line to part.<pid>, then renames that file to run.<pid>, so a reader never sees a
    // half-written record. Each shell process id names its own file.
    RecordingOpener() {
        char folder[] = "/tmp/quarnel_opener_XXXXXX";
        m_folder = mkdtemp(folder);
        m_script = m_folder + "/opener.sh";
        std::ofstream script(m_script);
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << m_folder << "/part.$$\n"
               << "mv " << m_folder << "/part.$$ " << m_folder << "/run.$$\n";
        script.close();
        // The script must be executable for the opener to run it; the variable then sends openUrl
        // to it.
        chmod(m_script.c_str(), 0700);
        setenv("QUARNEL_URL_OPENER", m_script.c_str(), 1);
    }
    // The folder is emptied first, because rmdir removes only an empty folder.
    ~RecordingOpener() {
        unsetenv("QUARNEL_URL_OPENER");
        for (const std::string& name : listFolder())
            std::remove((m_folder + "/" + name).c_str());
        rmdir(m_folder.c_str());
    }
    // The arguments of every finished run, after waiting for the first.
    std::vector<std::string> waitForRuns() const {
        // Polls every 10 ms for up to 500 tries, about five seconds, until one run file exists. It
        // then returns all runs found at that moment, without waiting for later ones.
        for (int i = 0; i < 500 && runs().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return runs();
    }

private:
    // Skips every name starting with '.', which drops "." and ".."; a folder that cannot be opened
    // gives an empty list.
    std::vector<std::string> listFolder() const {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_folder.c_str())) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.')
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }
    std::vector<std::string> runs() const {
        std::vector<std::string> found;
        for (const std::string& name : listFolder()) {
            // Only renamed, finished records count; a part. file still being written is skipped.
            if (name.compare(0, 4, "run.") != 0)
                continue;
            std::ifstream record(m_folder + "/" + name);
            std::stringstream text;
            text << record.rdbuf();
            found.push_back(text.str());
        }
        return found;
    }

    std::string m_folder, m_script;
};

TEST(OsShellTest, OpenUrlStartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    RecordingOpener opener;
    EXPECT_TRUE(os::openUrl(u"https://example.org/x?a=1*"));
    // One line holding the whole address shows it arrived as a single argument, with '?' and '*'
    // left unexpanded.
    EXPECT_EQ(opener.waitForRuns(), std::vector<std::string>{"https://example.org/x?a=1*\n"});
}

TEST(OsShellTest, RefusedAddressesStartNothing) {
    RecordingOpener opener;
    EXPECT_FALSE(os::openUrl(u"file:///etc/passwd"));
    EXPECT_FALSE(os::openUrl(u"https://example.org/;touch /tmp/x"));
    EXPECT_FALSE(os::openUrl(u"https://example.org/$(id)"));
    // Only the accepted address afterwards is recorded.
    EXPECT_TRUE(os::openUrl(u"mailto:a@example.org"));
    // Had any refused address started the script, its run would also be recorded here, and the
    // list would not be this single entry.
    EXPECT_EQ(opener.waitForRuns(), std::vector<std::string>{"mailto:a@example.org\n"});
}

TEST(OsShellTest, MissingOpenerProgramIsReported) {
    // A path with no program behind it makes openUrl return false; the variable is unset
    // afterwards, so later tests use the default opener.
    setenv("QUARNEL_URL_OPENER", "/nonexistent/opener", 1);
    EXPECT_FALSE(os::openUrl(u"https://example.org/"));
    unsetenv("QUARNEL_URL_OPENER");
}

} // namespace
