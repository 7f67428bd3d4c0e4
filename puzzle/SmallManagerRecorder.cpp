// SmallManager, the solution recorder.
#include <filesystem>
#include <system_error>

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "puzzle/GM.h"
#include "puzzle/LevelManager.h"
#include "puzzle/SmallManager.h"

// The flag lives in RoleData, not in this object; without that service, or with a null value,
// recording counts as off.
bool SmallManager::IsWriting() const {
    auto* role = SC::GetC<RoleData>();
    eng::Json writing = role ? role->GetRoleTempData("WriteTip", false) : nullptr;
    return writing && writing->AsBool();
}

// Counter and text are reset together, because an undo rebuilds the line to remove from the
// counter.
void SmallManager::StartWrite() {
    StepIndex = 0;
    StepText.clear();
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleTempData("WriteTip", true);
}

void SmallManager::StopWrite() {
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleTempData("WriteTip", false);
}

// StepLine(3, 1, 0, 1, 4) gives "Step3-1-0-1-4" and CR LF, the form LevelTextReader::ReadStep
// takes apart at "-".
std::string SmallManager::StepLine(std::int32_t index, std::int32_t col, std::int32_t row, std::int32_t tCol,
                                   std::int32_t tRow) {
    return "Step" + std::to_string(index) + "-" + std::to_string(col) + "-" + std::to_string(row) + "-" +
           std::to_string(tCol) + "-" + std::to_string(tRow) + "\r\n";
}

void SmallManager::WriteOneStep(std::int32_t col, std::int32_t row, std::int32_t tCol, std::int32_t tRow,
                                bool revoke) {
    if (!IsWriting()) return;
    if (!revoke) {
        ++StepIndex;
        StepText += StepLine(StepIndex, col, row, tCol, tRow);
        return;
    }
    // With nothing recorded there is no line to take back, and the counter must not fall below 0.
    if (StepIndex == 0) return;
    // The reverse move: the line written for the move being undone runs
    // from where the piece returns to, to where it stood.
    const std::string line = StepLine(StepIndex, tCol, tRow, col, row);
    // If step 3 ran from (1,0) to (1,4), its undo arrives as (1,4) to (1,0), and swapping the
    // pairs back rebuilds "Step3-1-0-1-4". The search resumes at the same position because the
    // erase moves the following text there.
    for (std::size_t at = StepText.find(line); at != std::string::npos; at = StepText.find(line, at))
        StepText.erase(at, line.size());
    --StepIndex;
}

std::string SmallManager::WithoutStepLines(const std::string& text) {
    std::string rest;
    rest.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The end lies past the line feed, so a kept line keeps its own ending; a last line
        // without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, 4, "Step") != 0) rest.append(text, start, end - start);
        start = end;
    }
    return rest;
}

bool SmallManager::CanWriteLevels() { return Designer::On() || eng::AppInfo::IsEditor(); }

bool SmallManager::WriteLevelFile(std::int32_t level, const std::string& text) {
    const std::string path = LevelManager::LevelFile(level);
    const std::string temporary = path + ".writing";
    std::error_code error;
    // The temporary file lies beside the target, so the rename stays within one folder and
    // replaces the old file only after a successful write.
    if (eng::Files::Write(temporary, text)) std::filesystem::rename(temporary, path, error);
    else error = std::make_error_code(std::errc::io_error);
    if (!error) return true;
    // A failed write or rename can leave the temporary file behind.
    eng::Files::Remove(temporary);
    const std::string line = "SmallManager: cannot write the level file " + path + ": " + error.message();
    eng::Log::Error(line);
    // The designer reads the panel, not the log.
    GM::AddTip(line);
    return false;
}

// None means there was no text to load, which differs from an empty string. The caller gets the
// stripped text whether or not the file could be written.
std::optional<std::string> SmallManager::ClearTipStep(std::int32_t level, bool write) {
    auto* levels = SC::GetC<LevelManager>();
    std::optional<std::string> text = levels ? levels->LoadDataFromText(level) : std::nullopt;
    if (!text) return std::nullopt;
    std::string rest = WithoutStepLines(*text);
    if (write && CanWriteLevels()) WriteLevelFile(level, rest);
    return rest;
}

void SmallManager::EndWrite() {
    if (!IsWriting()) return;
    auto* levels = SC::GetC<LevelManager>();
    if (!levels) return;
    const std::int32_t level = levels->GetNowLevel();
    // Asked not to write, so the level file is replaced once, by the full text below, and never
    // passes through a state without steps.
    std::optional<std::string> rest = ClearTipStep(level, false);
    if (!rest) return;
    StepText += *rest;
    if (CanWriteLevels()) WriteLevelFile(level, StepText);
    StopWrite();
    // The index counts from 0 and the message from 1, so index 4 shows as 5. The sum is made in 64
    // bits so that it cannot overflow.
    GM::AddTip("关卡：" + std::to_string(std::int64_t{level} + 1) + " 录制结束!");
}
