// The ad-request builder.
#include "platform/ads/AdRequest.h"

namespace platform::ads {

// Collects the parts of an ad request in request_; each call returns the same builder so calls can
// be chained, and build() copies the result out.
AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string deviceId) {
    request_.testDevices.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::setGender(Gender gender) {
    request_.gender = gender;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::setBirthday(Date date) {
    request_.birthday = date;
    return *this;
}

// Passing false is still an answer: it sets the optional, while not calling this leaves it unset.
AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    return *this;
}

// Adding the same key twice keeps both pairs.
AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
}

}  // namespace platform::ads
