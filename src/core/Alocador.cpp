#include "core/Alocador.h"

#include <malloc.h>

void AjustaAlocador() {
    // Blocks up to 32 MiB from the heap (a file's whole output buffer fits);
    // larger ones still get their own mapping and go back when freed.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Up to 64 MiB of freed heap kept for the next file or report.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
