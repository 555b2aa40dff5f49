#include "library/output_pane.h"

#include "base/host_string.h"
#include "base/services.h"

UB_InterfacePtr<IUB_OutputPane> DefaultOutputPane(const IUB_Environment& environment) {
  UB_InterfacePtr<IUB_OutputPane> pane;
  if (const auto window = GetService<IUB_OutputWindow>(environment.services))
    window->GetPane(UB_MakeString(kDefaultOutputPane).get(), 0, pane.put());
  return pane;
}

bool Lib_OutputStopRequested(const IUB_Environment& environment) {
  return environment.IsEdition(kEditionWorkspace) &&
         FetchValue(DefaultOutputPane(environment), &IUB_OutputPane::IsStopRequested);
}
