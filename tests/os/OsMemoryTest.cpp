/*
 * Tests that memory can be advised to use large pages. Each test checks the call's result, then
 * looks for the "hg" flag in the kernel's per-mapping flags in /proc/self/smaps. The checks that
 * need system support run only when the transparent huge page file exists in sysfs.
 */
#include "core/zObject.h"
#include "core/zObjectMemory.h"
#include "os/osMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

bool systemHasLargePages() {
    struct stat info;
    return stat("/sys/kernel/mm/transparent_hugepage/enabled", &info) == 0;
}

// The "VmFlags" line of the mapping that holds the address, from
// /proc/self/smaps; empty when no mapping holds it.
std::string mappingFlagsOf(const void* memory) {
    // A header line starts with a hex range "start-end"; inMapping records whether the address
    // lies in the latest one, and that mapping's first VmFlags line is returned. The dash check
    // rejects field lines such as "AnonHugePages:", where 'A' reads as hex but 'n' follows.
    const uintptr_t address = reinterpret_cast<uintptr_t>(memory);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inMapping = false;
    while (std::getline(smaps, line)) {
        uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-') {
            inMapping = address >= start && address < end;
            continue;
        }
        if (inMapping && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return std::string();
}

TEST(OsMemoryTest, LargePageAdviceNeedsAPageStart) {
    // The block is aligned to a large page, so memory + 1 is not a page start and must be refused
    // on any system.
    const std::align_val_t alignment{zObjectMemory::kLargePageBytes};
    const size_t bytes = zObjectMemory::kChunkBytes;
    unsigned char* memory = static_cast<unsigned char*>(::operator new(bytes, alignment));
    EXPECT_FALSE(os::adviseLargePages(memory + 1, bytes - 1));
    if (systemHasLargePages()) {
        EXPECT_TRUE(os::adviseLargePages(memory, bytes));
        // "hg": the mapping asks for large pages.
        EXPECT_NE(mappingFlagsOf(memory).find(" hg"), std::string::npos) << mappingFlagsOf(memory);
    }
    ::operator delete(memory, alignment);
}

TEST(OsMemoryTest, ObjectsLieInMemoryAdvisedForLargePages) {
    if (!zObjectMemory::isPoolingObjects() || !systemHasLargePages())
        GTEST_SKIP() << "objects come from the heap, or the system has no large pages";
    // After this call, objects made with new are expected to lie in a mapping advised for large
    // pages.
    os::useLargePagesForObjects();
    zObject* object = new zObject();
    EXPECT_NE(mappingFlagsOf(object).find(" hg"), std::string::npos) << mappingFlagsOf(object);
    delete object;
}

} // namespace
