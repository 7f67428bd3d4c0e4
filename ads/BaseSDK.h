#pragma once
// Base of every ad and analytics adapter.
class BaseSDK {
public:
    virtual ~BaseSDK() = default;
    virtual void Start() {}
    virtual void Close() {}
};

// Analytics adapters add nothing to the base.
class BaseAnalyticsSDK : public BaseSDK {};

// The one analytics adapter: it has no behaviour.
class FirebaseSDK : public BaseAnalyticsSDK {};
