/*
 * Declares the create-library command, with a forward declaration in place of the pane header.
 */
#pragma once

class CUB_View;

void View_OnCreateLibrary(CUB_View& pane);
