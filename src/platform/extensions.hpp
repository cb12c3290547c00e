// Services that only some systems have.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kestrelan::platform {

class PhotoCamera {
public:
    virtual ~PhotoCamera() = default;

    virtual bool present() const = 0;
    virtual void open_preview() = 0;
    /// The name of a new picture's file in the working directory, once.
    virtual std::optional<std::string> take_picture_file() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void initialise(std::string_view ad_unit) = 0;
    virtual void load_interstitial() = 0;
};

struct ExtensionEvent {
    std::string type;
    std::map<std::string, double, std::less<>> values;
};

/// Android's way to have the router forward a port.
class PortMapper {
public:
    virtual ~PortMapper() = default;

    virtual void Upnp_add(std::uint16_t port, std::string_view local_address) = 0;
    virtual void Upnp_remove(std::uint16_t port) = 0;
    /// The oldest report not yet taken.
    virtual std::optional<ExtensionEvent> take_event() = 0;
};

/// Windows' process launcher library.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    virtual void load(std::string_view library) = 0;
    virtual void release(std::string_view library) = 0;
    virtual void ProcessLaunch(std::string_view file, std::string_view directory, std::string_view arguments) = 0;
    virtual void ProgramLaunch(std::string_view file, std::string_view directory, std::string_view arguments,
                               int flag) = 0;
};

/// Each is null where the system lacks it.
struct Extensions {
    PhotoCamera* camera = nullptr;
    AdNetwork* ads = nullptr;
    PortMapper* port_mapper = nullptr;
    ProcessLauncher* launcher = nullptr;
};

}  // namespace kestrelan::platform
