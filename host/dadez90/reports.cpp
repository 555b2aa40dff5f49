/*
 * Answers the two print requests by building one plain text and sending it to the printer as a
 * single job. Each request is also recorded through the host. The whole text is gathered before
 * `Print` opens a job, so a library that cannot be read leaves nothing printed.
 */
#include "base/library_file.h"
#include "base/pool.h"
#include "base/text.h"
#include "host/viduv90/controls.h"
#include "platform/environment.h"
#include "platform/report_services.h"
#include "platform/vm_printing.h"

// The full environment lays reports out; the stand-in records what it was asked for and prints the plain
// text of it on the stand-in printer: each entry's source, or a library's entry names.

namespace {

constexpr char kLineEnd[] = "\r\n";

bool Print(IUB_Environment* environment, HWND owner, const std::string& text) {
  PrintJob* job = vm_PrintOpen(owner, 0, environment ? environment->runtime : nullptr);
  if (!job) return false;
  const bool printed = vm_PrintLine(job, text.c_str());
  // The close stands first in the condition, so that the job is closed even when the line could
  // not be printed.
  return vm_PrintClose(job) && printed;
}

}  // namespace

KW_SIBLING_EXPORT BOOL WINAPI udo_PrintEntries(IUB_Environment* environment, HWND owner, VmList* records,
                                               const PrintOptions*) {
  if (!environment) return FALSE;
  std::string text;
  for (const PrintRecord* record : ListItems<PrintRecord>(records)) {
    const std::string library(TextOf(record->library));
    const std::string name(TextOf(record->fileName));
    host::RecordRequest("Print " + library + "(" + name + ")");
    const std::optional<std::string> source = LibraryFile(environment->pool, library).Read(name);
    // One entry that cannot be read fails the whole call, though the requests recorded up to it
    // remain.
    if (!source) return FALSE;
    text += library + "(" + name + ")" + kLineEnd + kLineEnd + *source + kLineEnd;
  }
  return Print(environment, owner, text);
}

KW_SIBLING_EXPORT BOOL WINAPI udo_PrintDirectory(IUB_Environment* environment, HWND owner,
                                                 const char* library) {
  const std::string path(TextOf(library));
  // Recorded ahead of the environment check, so that a call without an environment still leaves
  // its request, unlike in `udo_PrintEntries`.
  host::RecordRequest("Print directory " + path);
  if (!environment) return FALSE;
  const auto entries = LibraryFile(environment->pool, path).List();
  if (!entries) return FALSE;
  std::string text = path + kLineEnd + kLineEnd;
  for (const LibraryFile::Entry& entry : *entries) text += entry.name + '\t' + entry.comment + kLineEnd;
  return Print(environment, owner, text);
}
