/*
 * Opens a plug-in binary, asks its two exported entry points for the plug-in records and wraps
 * each non-null record in a Plugin that refers back to this bundle. Lookups by index or identifier
 * search that list. close shuts things down in a fixed order: live instances first, then loaded
 * plug-ins, then the library, and last it tells the host.
 */
#include "host/Bundle.h"

#include <stdexcept>

#include "host/Host.h"

namespace varnel::host {

Bundle::Bundle(Host& host, const std::string& path) : host_(host), path_(path), library_(path) {
    auto count = reinterpret_cast<OfxGetNumberOfPluginsFunction>(library_.symbol("OfxGetNumberOfPlugins"));
    auto get = reinterpret_cast<OfxGetPluginFunction>(library_.symbol("OfxGetPlugin"));
    // Both entry points are required. Without either one the constructor throws, so no Bundle
    // exists for such a binary.
    if (!count || !get) throw std::runtime_error(path + " does not export OfxGetNumberOfPlugins and OfxGetPlugin");
    const int n = count();
    // A negative count is reported rather than thrown, and the loop below then runs zero times.
    if (n < 0) host_.reportMisuse(path + ": OfxGetNumberOfPlugins answered " + std::to_string(n));
    for (int i = 0; i < n; ++i) {
        const OfxPlugin* record = get(i);
        // A skipped null record leaves a gap. The Plugin keeps the binary's index i, but
        // plugin(int) looks plug-ins up by their position in plugins_, which is lower than i once
        // a record has been skipped.
        if (!record) {
            host_.reportMisuse(path + ": OfxGetPlugin(" + std::to_string(i) + ") answered null");
            continue;
        }
        plugins_.push_back(std::make_unique<Plugin>(*this, i, *record));
    }
}

Bundle::~Bundle() { close(); }

Plugin& Bundle::plugin(int index) {
    if (index < 0 || index >= pluginCount())
        throw std::out_of_range(path_ + " has no plug-in " + std::to_string(index));
    return *plugins_[static_cast<size_t>(index)];
}

Plugin& Bundle::plugin(const std::string& identifier) {
    for (auto& p : plugins_)
        if (p->identifier() == identifier) return *p;
    throw std::out_of_range(path_ + " has no plug-in " + identifier);
}

const void* Bundle::symbol(const char* name) const { return library_.symbol(name); }

void Bundle::close() {
    // Makes close idempotent. A second call, including the one from the destructor, does nothing
    // and does not notify the host again.
    if (!library_.isOpen()) return;
    // Instances and plug-ins are shut down before library_.close, while the library they came from
    // is still loaded.
    for (auto& p : plugins_) {
        for (Instance* i : p->instances())
            if (i->alive()) i->destroy();
        if (p->loaded()) p->unload();
    }
    library_.close();
    host_.bundleClosed();
}

}  // namespace varnel::host
