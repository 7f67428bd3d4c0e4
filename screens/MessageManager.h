#pragma once
// The message tables, one per language, loaded from
// "Config/Language/<language>/MessageConfig" and addressed by message ID.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "framework/Singleton.h"

class MessageManager : public Singleton<MessageManager>, public eng::Tracked {
public:
    // Language name -> (message ID -> message text).
    std::map<std::string, std::map<std::string, std::string>> mAllMessage;

    void Init() override;

    // Calls `callback` once the current language's table is ready: at once
    // when it is loaded already, otherwise when its file has arrived.
    void ChangeLanguage(eng::RunAction callback);
    // The message `id` of the current language with "{0}", "{1}", ... filled
    // from `param`; `defaultValue` when the table is not loaded or lacks it.
    std::string GetMessageWithDefault(const std::string& id, const std::string& defaultValue = "",
                                      const std::vector<std::string>& param = {});
    std::string GetMessage(const std::string& id, const std::vector<std::string>& param = {});

    // Builds the table of `language` from the text of its message file.
    void ReadTable(const std::string& language, const std::string& text);
    // Composite formatting: "{n}" is parameter n, "{{" and "}}" are braces.
    // An item naming a parameter that was not given stays as written, as
    // does anything else that is not an item. One pass over the text;
    // `scanned` (when given) receives how many characters were looked at.
    static std::string Format(const std::string& text, const std::vector<std::string>& param,
                              std::size_t* scanned = nullptr);

private:
    void OnTableText(const std::string& language, const std::string& text);
    // Callbacks waiting for a language's file, by language name.
    std::map<std::string, std::vector<eng::RunAction>> mWaiting;
};
