#pragma once
// The undo service: the record of the forward moves of the current attempt
// at a level, taken back one at a time, newest first, for as long as it lasts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

class RevokeManager : public Singleton<RevokeManager> {
public:
    // A move as its four numbers: col, row, targetCol, targetRow.
    using Step = std::array<std::int32_t, 4>;

    // The forward moves of the current attempt, oldest first, each written
    // "col,row,targetCol,targetRow" (the stored solution's form).
    std::vector<std::string> stepList;

    // An attempt starts: the record is emptied.
    void StartStore();
    // The level is about to be reloaded: the record is emptied.
    void ClearAll();
    // Appends a forward move.
    void StoreStep(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                   std::int32_t targetRow);
    // The newest entry, or none when the record is empty (or the entry is
    // not four numbers).
    std::optional<Step> GetLastStep() const;
    // The move that undoes the newest entry: {targetCol, targetRow, col, row}.
    std::optional<Step> GetRevokeStep() const;
    // Undoes the newest move: drops it from the record and plays it backwards
    // through the move service. Does nothing while a hint runs, while a move
    // is being animated or when the record is empty. Newest entries that are
    // not four numbers are dropped with a warning first. `step` has no effect.
    void Revoke(bool step);

    // "col,row,targetCol,targetRow".
    static std::string StepText(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                std::int32_t targetRow);
    // The four numbers of a step text; none unless it is exactly four decimal
    // numbers joined by ",".
    static std::optional<Step> ParseStep(const std::string& text);
};
