#pragma once

#include "host/viduv90/dialogs/class_browser_ids.h"

// The icon of a kind of object has the kind's code for its id.
#define IDI_APPLICATION_OBJECT 1000
#define IDI_WINDOW 1002
#define IDI_MENU 1004
#define IDI_RECORDPANE 1006
#define IDI_STRUCTURE 1008
#define IDI_FUNCTION 1018
#define IDI_LIBRARY 1020
#define IDI_USER_OBJECT 1022
#define IDI_FORM 1030
#define IDI_QUERY 1032
#define IDI_REPORT 1034
#define IDI_PIPELINE 1064
#define IDI_PROJECT 1076
#define IDI_LIBRARY_LIST 1118
#define IDI_OPEN_LIBRARY 1636
#define IDI_WORKSPACE 2000
#define IDI_TARGET 2001
#define IDI_FOLDER_TARGET 2002

#define IDS_READY 150
#define IDS_PRINTER_ON_PORT 151

#define IDR_FRAME_MENU 1
#define IDR_WINDOW_MENU 2
#define IDR_FRAME_KEYS 3

// The places that a painter's menu leaves for the environment's commands.
#define ID_FRAME_FILE_GROUP1 104
#define ID_FRAME_FILE_GROUP2 105
#define ID_FRAME_FILE_GROUP3 106

// The environment's commands; a command's description is the string of its id.
#define ID_FRAME_NEW_WITHOUT_WORKSPACE 112
#define ID_FRAME_OPEN_WORKSPACE 113
#define ID_FRAME_CLOSE_WORKSPACE 114
#define ID_FRAME_EXIT 115
#define ID_FRAME_TILE 116
#define ID_FRAME_CASCADE 117
#define ID_FRAME_NEW_PAINTER 118
#define ID_FRAME_OUTPUT 119
#define ID_FRAME_DEFAULT_LAYOUT 121
#define ID_FRAME_OPEN_OBJECT 122
#define ID_FRAME_SAVE_OBJECT_AS 123
#define ID_FRAME_INHERIT_OBJECT 124
#define ID_FRAME_DELETE_OBJECT 125
#define ID_FRAME_CLASS_HIERARCHY 126
#define ID_FRAME_RUN 1024
#define ID_FRAME_DEBUG 1026
#define ID_FRAME_NEW 1108
#define ID_FRAME_CLOSE_WINDOW 2290

#define IDD_TARGET_CHOOSER 200
#define IDC_CHOOSER_PROMPT 201
#define IDC_CHOOSER_TARGETS 202

#define IDD_BUTTON_BOX 210
#define IDC_BOX_ICON 211
#define IDC_BOX_TEXT 212
#define IDC_BOX_BUTTON1 213
#define IDC_BOX_BUTTON2 214
#define IDC_BOX_BUTTON3 215
#define IDC_BOX_BUTTON4 216

#define IDD_NEW 220
#define IDC_NEW_PROMPT 221
#define IDC_NEW_KINDS 222
