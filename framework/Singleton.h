#pragma once
// The base of every service. A service X derives from Singleton<X>, does its
// set-up in Init and is fetched with SC::GetC<X>().
#include <string>

#include "engine/core/Json.h"

class SingletonBase {
public:
    virtual ~SingletonBase() = default;
    // Called once by the registry right after construction.
    virtual void Init() {}
    // The element of `config` (a JSON array) whose "ID" member is the text ID;
    // none when nothing matches or `config` is not an array.
    virtual eng::Json GetDataByID(const std::string& ID);

    // Configuration data the service keeps for itself; none until filled.
    eng::Json config;
};

template <class T>
class Singleton : public SingletonBase {};
