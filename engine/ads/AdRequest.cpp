/*
 * Chained setters that fill the request held in the builder; Build returns a copy, so the builder
 * can be extended and built again.
 */
#include "engine/ads/AdRequest.h"

namespace eng::ads {

AdRequest::Builder& AdRequest::Builder::AddTestDevice(std::string id) {
    request_.testDevices.push_back(std::move(id));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddKeyword(std::string keyword) {
    request_.keywords.push_back(std::move(keyword));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::TagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(std::string key, std::string value) {
    // A repeated key keeps its last value, whereas repeated keywords and test devices are all
    // kept.
    request_.extras[std::move(key)] = std::move(value);
    return *this;
}

}  // namespace eng::ads
