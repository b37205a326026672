// The embedded engine looks for the ICU libraries at its first attachment in
// a process by asking the loader for some hundreds of versioned names
// (libicuuc.so.4_19, libicuuc.so.419, ... up to the installed one). Each miss
// walks the library path and maps and unmaps the loader's cache, and with the
// engine's threads already running every unmap costs a cross-CPU flush: about
// a second of system time per process, and every test case is a process of
// its own. The process already holds the ICU the search ends on (Qt links it),
// so a name of any other version is sent to a path that does not exist: it
// fails at once with the loader's own error, and the engine loads the same
// library it always did. The test program exports this dlopen so that the
// engine's calls reach it (see tests/CMakeLists.txt).
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>

namespace {

// "72" when libicuuc.so.72 is loaded; empty when no ICU is.
std::string loadedIcuVersion() {
    std::string version;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            const char* at = info->dlpi_name ? std::strstr(info->dlpi_name, "/libicuuc.so.") : nullptr;
            if (!at) return 0;
            at += std::strlen("/libicuuc.so.");
            std::string v;
            while (*at >= '0' && *at <= '9') v += *at++;
            *static_cast<std::string*>(out) = v;
            return 1;
        },
        &version);
    return version;
}

bool otherIcuVersion(const char* file) {
    for (const char* stem : {"libicuuc.so.", "libicui18n.so."}) {
        const size_t n = std::strlen(stem);
        if (std::strncmp(file, stem, n) != 0) continue;
        static const std::string loaded = loadedIcuVersion();
        return !loaded.empty() && loaded != file + n;
    }
    return false;
}

}  // namespace

extern "C" void* dlopen(const char* file, int mode) noexcept {
    using Dlopen = void* (*)(const char*, int);
    static const Dlopen next = reinterpret_cast<Dlopen>(dlsym(RTLD_NEXT, "dlopen"));
    if (file && otherIcuVersion(file)) return next((std::string("/nonexistent/") + file).c_str(), mode);
    return next(file, mode);
}
