#pragma once

// The texts of source control without the painter.

#define IDS_SCC_NO_INTERFACE 7098
#define IDS_SCC_CANNOT_CONTINUE 7099
