// Large buffers that the outlook fills once: backed by huge pages where the
// system offers them on request, since touching a fresh 4 KiB page at a time
// costs more than filling it.
#pragma once

#include <cstddef>

namespace tarvela {

// Asks the system to back the whole 2 MiB pages inside [begin, begin +
// bytes) with huge pages; does nothing where it cannot.
void AdviseHugePages(void* begin, size_t bytes);

}  // namespace tarvela
