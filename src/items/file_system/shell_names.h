#pragma once

// What the Windows shell calls the computer and its drives. Nothing, or none, when it cannot tell.

#include <optional>
#include <string>
#include <vector>

std::optional<std::string> ComputerDisplayName();

/// As in "C:\".
std::vector<std::string> DriveRoots();

/// As in "Local Disk (C:)", for "C:" or "C:\".
std::optional<std::string> DriveDisplayName(const std::string& root);
std::optional<std::string> ShareDisplayName(const std::string& share);
