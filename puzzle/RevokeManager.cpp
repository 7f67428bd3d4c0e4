/*
 * Keeps the undo record as text and plays its newest entry backwards through MoveManager. StepText
 * writes an entry and ParseStep reads it back, so the two must agree on the comma form. Revoke
 * depends on GetRevokeStep, which turns round whatever GetLastStep could parse.
 */
#include "puzzle/RevokeManager.h"

#include "engine/core/Log.h"
#include "framework/SC.h"
#include "puzzle/MoveManager.h"
#include "puzzle/rules/TextParts.h"

void RevokeManager::StartStore() {
    stepList.clear();
}

void RevokeManager::ClearAll() {
    stepList.clear();
}

void RevokeManager::StoreStep(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                              std::int32_t targetRow) {
    stepList.push_back(StepText(col, row, targetCol, targetRow));
}

std::optional<RevokeManager::Step> RevokeManager::GetLastStep() const {
    if (stepList.empty()) return std::nullopt;
    return ParseStep(stepList.back());
}

// Start and target trade places: the entry "1,0,1,4" comes back as {1, 4, 1, 0}.
std::optional<RevokeManager::Step> RevokeManager::GetRevokeStep() const {
    auto last = GetLastStep();
    if (!last) return std::nullopt;
    const Step& s = *last;
    return Step{s[2], s[3], s[0], s[1]};
}

// The checks come before any change, so a refused call leaves the record as it was.
void RevokeManager::Revoke(bool /*step*/) {
    MoveManager* moveManager = SC::GetC<MoveManager>();
    if (!moveManager || moveManager->IsTiping() || moveManager->IsMoving()) return;
    // An entry that is not four numbers cannot be undone; left in place it
    // would block undo for good, so it is dropped and undo goes on with the
    // one before it.
    while (!stepList.empty() && !GetLastStep()) {
        eng::Log::Warning("Revoke: the undo entry \"" + stepList.back() + "\" is not a move and is dropped");
        stepList.pop_back();
    }
    auto back = GetRevokeStep();
    if (!back) return;
    // back is a copy, so it stays valid after the entry is gone.
    stepList.pop_back();
    const Step& r = *back;
    moveManager->MoveToTarget(r[0], r[1], r[2], r[3], true);
}

std::string RevokeManager::StepText(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                    std::int32_t targetRow) {
    return std::to_string(col) + "," + std::to_string(row) + "," + std::to_string(targetCol) + "," +
           std::to_string(targetRow);
}

std::optional<RevokeManager::Step> RevokeManager::ParseStep(const std::string& text) {
    auto parts = puzzle_text::SplitNonEmpty(text, ',');
    // Three or five pieces are refused here, and one piece that does not parse refuses the whole
    // entry below.
    if (parts.size() != 4) return std::nullopt;
    Step step{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = puzzle_text::ParseInt32(parts[i]);
        if (!value) return std::nullopt;
        step[i] = *value;
    }
    return step;
}
