#include "scc/files/local_file_writer.h"

#include "base/files.h"
#include "base/messages.h"
#include "scc/provider/result_messages.h"
#include "scc/refresh_context.h"

namespace {

/// The system's reason why the existing file cannot be opened so, or 0.
DWORD OpenError(const std::string& path, DWORD access, DWORD sharing) {
  const KernelHandle file(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
  return file ? ERROR_SUCCESS : GetLastError();
}

HRESULT Failure(HRESULT result, DWORD error, UINT flags) {
  if (flags & kSccWriteReportErrors)
    Scc_SystemErrorText(result == kSccFileWriteFailed ? IDS_SCC_WRITE_FILE : IDS_SCC_CREATE_FILE, error);
  return result;
}

bool MayOverwrite(SccProvider& provider, const CSccSettings& settings, const std::string& path) {
  if (settings.logSettings().clobberFiles || settings.isBatchMode()) return true;
  return !RefreshContext::IsActive() &&
         ShowMessage(provider.session().environment, GetActiveWindow(), provider.caption(),
                     MB_ICONQUESTION | MB_OKCANCEL, IDS_SCC_OVERWRITE_LOCAL_FILE, path) == IDOK;
}

/// A file left writable where it should be read-only looks checked out, so a failure to protect it is said.
/// `isProtected` comes straight from the call, whose code is the one said.
void SayIfUnprotected(bool isProtected) {
  if (!isProtected) Scc_SystemErrorText(IDS_SCC_SET_ATTRIBUTES, GetLastError());
}

/// `attributes` are those of the file that is there, which the new one takes over.
HRESULT Replace(const std::string& path, std::string_view bytes, DWORD attributes, bool isProtected,
                UINT flags) {
  FileReplacement file(path);
  if (file.error())
    return Failure(flags & kSccWriteReplaceReadOnly ? kSccFileWriteFailed : kSccFileNotCreated, file.error(),
                   flags);
  file.Write(bytes);
  if (file.error()) return Failure(kSccFileWriteFailed, file.error(), flags);

  if (isProtected) SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  const bool isReplaced = file.Commit();
  if (attributes != INVALID_FILE_ATTRIBUTES) SayIfUnprotected(SetAttributesChecked(path, attributes));
  if (isReplaced) return isProtected ? kSccFileReplaced : kSccFileWritten;
  if (!isProtected) return Failure(kSccFileWriteFailed, file.error(), flags);
  Scc_SystemErrorText(IDS_SCC_DELETE_FILE, file.error());
  return kSccFileNotCreated;
}

}  // namespace

HRESULT WriteProjectFile(SccProvider& provider, const CSccSettings& settings, const std::string& path,
                         std::string_view bytes, UINT flags) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  const DWORD refusal =
      attributes == INVALID_FILE_ATTRIBUTES ? ERROR_SUCCESS : OpenError(path, GENERIC_WRITE, 0);
  if (!refusal) return Replace(path, bytes, attributes, false, flags);

  if (!(flags & kSccWriteReplaceReadOnly)) return Failure(kSccFileNotCreated, refusal, flags);
  if (const DWORD error = OpenError(path, GENERIC_READ, FILE_SHARE_READ))
    return Failure(kSccFileWriteFailed, error, flags);
  if (!MayOverwrite(provider, settings, path)) return kSccFileDeclined;
  const HRESULT result = Replace(path, bytes, attributes, true, flags);
  if (result == kSccFileReplaced && !settings.logSettings().clobberFiles)
    SayIfUnprotected(SetReadOnly(path, true));
  return result;
}
