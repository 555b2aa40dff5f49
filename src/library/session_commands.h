#pragma once

// What the painter asks of the provider directly.

#include "api/scc_session.h"

/// Null without source control, and while it is offline or refreshing.
SccSession* IdleSession(IUB_ServiceContainer* services);
/// Null when there is no connection.
SccSession* ConnectedSession(IUB_ServiceContainer* services);

/// `Failed` also unless the connection is idle.
SccDiffResult Scc_NativeShowDifferences(IUB_ServiceContainer* services, PainterStateBlock* painter,
                                        const char* file, bool quick);

void Scc_NativeAdvancedOptions(IUB_ServiceContainer* services);

/// Names the painter that owns the provider's windows; null when it closes.
void Scc_NativeSetOwner(IUB_ServiceContainer* services, PainterStateBlock* painter);
