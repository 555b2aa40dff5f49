#pragma once

// The File menu's commands on the objects of the application, which the environment runs through the
// module's object dialogs.

#include <optional>

#include "api/open_request.h"
#include "host/viduv90/windows/document.h"
#include "platform/environment.h"

struct KindInfo;

namespace host {

void OpenObject(HWND frame);
/// What an object's window shows, and in which environment.
struct ShownObject {
  PainterOpenRequest request;
  IUB_Environment* environment;
  const KindInfo* kind;
};
/// Nothing for no window, or one that shows no object, such as the library painter.
std::optional<ShownObject> ShownObjectOf(const Document* active);
/// The object that the active window shows; nothing without one.
void SaveObjectAs(HWND frame, const Document* active);
void InheritObject(HWND frame);
void DeleteObjects(HWND frame);
/// The classes of the application, by kind; Open shows the chosen window, menu or user object.
void BrowseClasses(HWND frame);
/// Takes over the request, a block of the environment's pool, and shows its object in the painter of the
/// library type.
void OpenRequestedObject(UINT libraryType, PainterOpenRequest* request);
/// The Tools menu's class browser, of the environment itself.
void OpenClassBrowser();

}  // namespace host
