/*
 * Opens a module, asks its entry for the table and returns it only if the sizes agree.
 */
#include "modules/module.h"

#include <QtGlobal>

#include <dlfcn.h>
#include <string>

namespace mod {

const void* load(const char* name, std::size_t size) {
    const std::string file = std::string(SUITE_MODULE_DIR) + "/libsuite_" + name + ".so";
    // RTLD_NOW makes an unresolved symbol fail here, not at some later call. The handle is never
    // closed, so the table stays valid.
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) qFatal("module %s cannot be loaded: %s", name, dlerror());
    using Entry = const void* (*)(std::size_t*);
    auto entry = reinterpret_cast<Entry>(dlsym(h, "suite_module_table"));
    if (!entry) qFatal("module %s has no table: %s", file.c_str(), dlerror());
    std::size_t given = 0;
    const void* t = entry(&given);
    if (given != size) qFatal("module %s is of another build (table of %zu bytes, %zu expected)", file.c_str(), given, size);
    return t;
}

}  // namespace mod
