#pragma once
// The services the language and its widgets need: the loader, packed
// configuration files and the two language services.
#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"
#include "tests/framework/StartupFixture.h"

class LanguageFixture : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ConfigManager>();
        SC::GetC<ConfigManager>()->config = eng::JsonValue::Parse(R"({"IsAKA":true})");
        SC::InitClass<LanguageManager>();
        SC::InitClass<MessageManager>();
        messages = SC::GetC<MessageManager>();
        languages = SC::GetC<LanguageManager>();
    }

    MessageManager* messages = nullptr;
    LanguageManager* languages = nullptr;
};
