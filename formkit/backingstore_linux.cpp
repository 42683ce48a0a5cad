// SPDX-FileCopyrightText: 2026 The mathlesson developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backingstore.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace formkit {

void takePages(PixelPages pages)
{
#ifdef MADV_POPULATE_WRITE
    // One call instead of a fault a page (bench/README.md#click-to-frame). On a kernel without it,
    // it fails and the frame faults them in as before.
    if (!pages.start)
        return;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<uintptr_t>(pages.start);
    const auto begin = start & ~(page - 1);
    madvise(reinterpret_cast<void *>(begin), start + pages.length - begin, MADV_POPULATE_WRITE);
#else
    // Headers older than Linux 5.14 do not name it.
    Q_UNUSED(pages);
#endif
}

} // namespace formkit
