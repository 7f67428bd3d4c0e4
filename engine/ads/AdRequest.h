#pragma once
// What an ad request carries, and the SDK-wide request settings.
#include <map>
#include <string>
#include <vector>

namespace eng::ads {

enum class ChildDirected { Unspecified, False, True };

// Settings that every request made after them carries.
struct RequestConfiguration {
    ChildDirected tagForChildDirectedTreatment = ChildDirected::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool childDirected = false;
    std::map<std::string, std::string> extras;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(std::string id);
    Builder& AddKeyword(std::string keyword);
    Builder& TagForChildDirectedTreatment(bool childDirected);
    Builder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

}  // namespace eng::ads
