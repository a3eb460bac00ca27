#pragma once
#include <cstdint>

namespace webtrel {

// Enough of a file's state on disk to tell that someone rewrote, replaced or removed it:
// a save by rename gives a new inode, a rewrite in place a new time or size.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

} // namespace webtrel
