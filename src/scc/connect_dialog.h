#pragma once

/// Asks whether to connect to source control or to work offline.
bool UserWantsToConnect();
