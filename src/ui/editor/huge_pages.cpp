// Large blocks of memory are asked to be backed by huge pages. The editor keeps a document's
// text and its styles in two blocks each as large as the file, which Scintilla makes with
// new and fills with zeros at once; fresh memory costs a page fault every 4 KB, and on a
// large file those faults were most of what opening it cost. Scintilla's blocks can only be
// hinted here, between the allocation and the first touch.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

// The C library maps blocks this large on their own, so the hint stays within the block.
constexpr std::size_t kHugeFrom = std::size_t(32) << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::uintptr_t kPage = 4096;

void* allocate(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size ? size : 1)) {
            if (size >= kHugeFrom) {
                // Only the huge pages wholly inside the block.
                const auto at = reinterpret_cast<std::uintptr_t>(block);
                const std::uintptr_t start = (at + kHugePage - 1) & ~(kHugePage - 1);
                const std::uintptr_t end = (at + size) & ~(kHugePage - 1);
                if (end > start)
                    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
                // Faulting the block in with one call costs about half of faulting it page
                // by page where huge pages are short; it is filled at once anyway.
                ::madvise(reinterpret_cast<void*>(at & ~(kPage - 1)), size, MADV_POPULATE_WRITE);
            }
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
