/*
 * Loads one message table per language on demand and looks up and fills in its texts.
 * ChangeLanguage queues callbacks until the file's text arrives, then OnTableText builds the table
 * and releases the queue. Lookups use the language current at the time of the call and never start
 * a load themselves.
 */
#include "screens/MessageManager.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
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
    // Queued before the load starts, so the callback is found even if the text arrives at once.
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
    // The list leaves the map before any callback runs, so a callback that calls ChangeLanguage
    // again cannot alter the list being walked.
    auto waiting = std::move(mWaiting[language]);
    mWaiting.erase(language);
    for (auto& callback : waiting) callback();
}

void MessageManager::ReadTable(const std::string& language, const std::string& text) {
    // The entry exists before parsing, so a file without a usable list leaves an empty table. The
    // language then counts as loaded, and lookups return their default.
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
    // The default is returned as it is; parameters are filled only into a message found in the
    // table.
    if (table == mAllMessage.end()) return defaultValue;
    auto message = table->second.find(id);
    if (message == table->second.end()) return defaultValue;
    return Format(message->second, param);
}

std::string MessageManager::GetMessage(const std::string& id, const std::vector<std::string>& param) {
    return GetMessageWithDefault(id, "", param);
}

std::string MessageManager::Format(const std::string& text, const std::vector<std::string>& param,
                                   std::size_t* scanned) {
    // One pass: an item's digits are read once as part of the item and, when
    // it is no item we can fill, once more as plain text, so every character
    // is looked at no more than twice.
    constexpr std::size_t kMaxDigits = 9;
    std::size_t looked = 0;
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        char c = text[i];
        ++looked;
        // Doubled braces are tested before items, so "{{0}}" comes out as "{0}" and is not filled.
        if ((c == '{' || c == '}') && i + 1 < n && text[i + 1] == c) {
            ++looked;
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        // Nine digits at most keep the index at 999999999 or below, which cannot overflow. With
        // ten digits the character after the ninth is not "}", so the text is no item.
        while (j < n && j - (i + 1) < kMaxDigits && text[j] >= '0' && text[j] <= '9') {
            ++looked;
            index = index * 10 + static_cast<std::size_t>(text[j] - '0');
            ++j;
        }
        bool item = j > i + 1 && j < n && text[j] == '}';
        if (j < n) ++looked;
        // Only the brace is copied here and the digits follow as plain text: with one parameter,
        // "{1}" stays "{1}".
        if (!item || index >= param.size()) {
            out += c;  // not an item we can fill: keep it as written
            ++i;
            continue;
        }
        // The inserted text is not scanned again, so braces inside a parameter appear unchanged.
        out += param[index];
        i = j + 1;
    }
    if (scanned) *scanned = looked;
    return out;
}
