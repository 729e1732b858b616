// What an ad load asks the network for: test devices, targeting and extras. Built once and passed
// by value; the network never keeps a reference to the caller's request.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ads {

enum class Gender { Unknown, Male, Female };

struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

struct AdRequest {
    // The test-device name the SDK gives every emulator.
    static constexpr const char* kTestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<Date> birthday;
    std::optional<bool> childDirected;                        // unset: the request says nothing either way
    std::vector<std::pair<std::string, std::string>> extras;  // in the order they were added

    bool operator==(const AdRequest&) const = default;
    // No targeting, keywords or extras at all.
    bool empty() const { return *this == AdRequest{}; }

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& addTestDevice(std::string deviceId);
    Builder& addKeyword(std::string keyword);
    Builder& setGender(Gender gender);
    Builder& setBirthday(Date date);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace platform::ads
