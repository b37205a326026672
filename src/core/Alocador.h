#pragma once
// The C allocator's thresholds for this program. By default glibc gives every
// block above 128 KiB its own mapping and hands the top of the heap back to
// the system as soon as a few MiB are free; a file of a few thousand payees
// (its rows, its records, its output buffer) is then built every time in
// fresh pages, and the page faults cost as much as the records themselves.
// The program keeps freed memory up to a bound instead.
void AjustaAlocador();
