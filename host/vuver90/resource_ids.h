/*
 * Numbers the build progress dialog and its step text.
 */
#pragma once

#define IDD_BUILD_PROGRESS 100
#define IDC_BUILD_STEP 101
