#pragma once

class CUB_View;

/// Gives a list the columns that the display options ask for, at their standard widths.
void BuildColumnLayout(CUB_View& list);
