#include "screens/MessageManager.h"

#include "engine/Json.h"
#include "engine/Log.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "screens/LanguageManager.h"

namespace {
std::string CurrentLanguage() {
    auto* language = SC::GetC<LanguageManager>();
    return language ? language->GetLanguage() : LanguageManager::LanguageName(Language::English);
}
}  // namespace

void MessageManager::Init() {
    mAllMessage.clear();
    mWaiting.clear();
}

void MessageManager::ChangeLanguage(eng::RunAction callback) {
    std::string language = CurrentLanguage();
    if (mAllMessage.count(language)) {
        callback();
        return;
    }
    auto& waiting = mWaiting[language];
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) return;  // its file is on the way already
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) return;
    resources->LoadJson("Config/Language/" + language + "/MessageConfig",
                        TrackedText(this, [this, language](const std::string& text) {
                            OnTableText(language, text);
                        }));
}

void MessageManager::OnTableText(const std::string& language, const std::string& text) {
    ReadTable(language, text);
    auto waiting = std::move(mWaiting[language]);
    mWaiting.erase(language);
    for (auto& callback : waiting) callback();
}

void MessageManager::ReadTable(const std::string& language, const std::string& text) {
    auto& table = mAllMessage[language];
    table.clear();
    std::string error;
    eng::Json root = eng::JsonValue::Parse(text, &error);
    eng::Json all = eng::JsonGet(root, "all");
    if (!all || !all->IsArray()) {
        eng::Log::Error("MessageConfig of " + language + " has no \"all\" list");
        return;
    }
    for (const auto& entry : all->Items()) {
        eng::Json id = eng::JsonGet(entry, "ID");
        eng::Json message = eng::JsonGet(entry, "Language");
        if (!id || !id->IsString() || !message || !message->IsString()) continue;
        table.emplace(id->AsString(), message->AsString());  // the first entry wins
    }
}

std::string MessageManager::GetMessageWithDefault(const std::string& id, const std::string& defaultValue,
                                                  const std::vector<std::string>& param) {
    auto table = mAllMessage.find(CurrentLanguage());
    if (table == mAllMessage.end()) return defaultValue;
    auto message = table->second.find(id);
    if (message == table->second.end()) return defaultValue;
    return Format(message->second, param);
}

std::string MessageManager::GetMessage(const std::string& id, const std::vector<std::string>& param) {
    return GetMessageWithDefault(id, "", param);
}

std::string MessageManager::Format(const std::string& text, const std::vector<std::string>& param) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = text.find('}', i);
        std::size_t digits = i + 1;
        std::size_t index = 0;
        bool any = false;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits - i < 9) {
            index = index * 10 + static_cast<std::size_t>(text[digits] - '0');
            any = true;
            ++digits;
        }
        if (close == std::string::npos || !any || digits != close || index >= param.size()) {
            out += c;  // not an item we can fill: keep it as written
            continue;
        }
        out += param[index];
        i = close;
    }
    return out;
}
