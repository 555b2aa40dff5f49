#pragma once

#include <string>

namespace host {

/// The user of the working copy, and the colleague who shares its archive.
inline constexpr char kSampleUser[] = "sam";
inline constexpr char kSampleColleague[] = "dana";

/// Puts the export files of a working copy's libraries into a new archive of the stand-in provider, as the
/// colleague would have, and connects the workspace to it as the user. A window and a Recordpane are checked
/// out to the user, a menu and a user object to the colleague, who has also checked in a newer revision of
/// another window. The archive lies in the working copy's folder ".scc", and the settings name the place to
/// which the copy is then moved. The environment must be running.
void ConnectToArchive(const std::string& sample, const std::string& workingCopy, const std::string& workspace,
                      const std::string& finalPlace);

/// Asks the provider about every export file of the connected working copy in its place, and closes the
/// workspace, which keeps the answers in its offline status cache for the next session.
void FillStatusCache(const std::string& workspace);

}  // namespace host
