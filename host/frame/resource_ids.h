#pragma once

// The picture of a toolbar button has the id of its command.
#define IDI_FRAME 1
