#pragma once

class CUB_View;

/// Gives a list the columns that the display options ask for. Those that it had keep their widths; the others
/// fit their headers and content.
void BuildColumnLayout(CUB_View& list);
