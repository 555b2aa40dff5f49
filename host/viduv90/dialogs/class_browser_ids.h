#pragma once

// The environment's template for the module's class hierarchy procedure, with the controls that it looks
// for: the kinds to show, Print, and Open for the kinds that open in a painter.
#define IDD_CLASS_BROWSER 230
