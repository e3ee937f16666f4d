// AttributionService: the attribution SDK as the game sees it — a server host, initialise
// with the developer key and the application id naming who receives the conversion data,
// start, and events by name with text values. It keeps the events for the driver and tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

using AttributionValues = std::map<std::string, std::string>;

struct AttributionEvent {
    std::string name;
    AttributionValues values;
};

// Either callback may be left empty; both arrive on the main thread.
struct AttributionCallbacks {
    std::function<void(const AttributionValues&)> conversionData;
    std::function<void(const std::string& error)> conversionFailed;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;

    virtual void SetHost(const std::string& prefix, const std::string& hostName) = 0;
    virtual void Initialize(const std::string& devKey, const std::string& appId,
                            AttributionCallbacks callbacks) = 0;
    virtual void Start() = 0;
    virtual void LogEvent(const std::string& name, const AttributionValues& values = {}) = 0;

    virtual const std::vector<AttributionEvent>& events() const = 0;
};
