// A loaded plug-in binary and the plug-ins it offers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Plugin.h"
#include "host/SharedLibrary.h"

namespace varnel::host {

class Host;

class Bundle {
public:
    // Loads the binary at `path` (native form) and reads its plug-in records.
    Bundle(Host& host, const std::string& path);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    Host& host() const { return host_; }
    const std::string& path() const { return path_; }
    int pluginCount() const { return static_cast<int>(plugins_.size()); }
    Plugin& plugin(int index);                      // throws std::out_of_range
    Plugin& plugin(const std::string& identifier);  // throws std::out_of_range
    const void* symbol(const char* name) const;

    // Destroys live instances, unloads loaded plug-ins, then unloads the
    // library. Plug-ins and their records stay readable; actions do not.
    void close();
    bool isOpen() const { return library_.isOpen(); }

private:
    Host& host_;
    std::string path_;
    SharedLibrary library_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

}  // namespace varnel::host
