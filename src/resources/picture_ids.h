#pragma once

// The icons, 16 x 16.
#define IDI_PAINTER 8001
#define IDI_COMPUTER 8003
#define IDI_FIXED_DRIVE 8004
#define IDI_NETWORK_DRIVE 8005
#define IDI_REMOVABLE_DRIVE 8006
#define IDI_FOLDER 8008
#define IDI_FOLDER_OPEN 8009
#define IDI_CD_DRIVE 8010
#define IDI_WORKSPACE 8156
#define IDI_FILE 8157
#define IDI_TARGET 8163
#define IDI_SERVER_PAGE 8185
#define IDI_SCRIPT_FOLDER_OPEN 8167
#define IDI_SCRIPT_FOLDER 8168

// The bitmaps have 16 colours, and their background is colour 13, magenta.
#define IDB_APPLICATION 8017
#define IDB_RECORDPANE 8018
#define IDB_REPORT 4568
#define IDB_WINDOW 8019
#define IDB_FORM 8107
#define IDB_MENU 8020
#define IDB_FUNCTION 8022
#define IDB_PROXY 8023
#define IDB_USER_OBJECT 8024
#define IDB_PIPELINE 8025
#define IDB_STRUCTURE 8026
#define IDB_PROJECT 8028
#define IDB_QUERY 8032
#define IDB_CLASSES 8039  ///< Every class of an application.
#define IDB_FOLDER 8173
#define IDB_WORKSPACE 8174
#define IDB_TARGET 8175
#define IDB_LIBRARY 8176
#define IDB_FILE 8177
#define IDB_LISTED_LIBRARY 8036
#define IDB_SELECTED_LIBRARY 8035
#define IDB_FOREIGN_LIBRARY 8027
#define IDB_ROW_COLLAPSED 8012
#define IDB_ROW_EXPANDED 8013
#define IDB_ROW_OTHER_ENTRY 8014
#define IDB_ROW_DRIVE 8021
#define IDB_ROW_FOLDER 8033
#define IDB_ROW_FOLDER_OPEN 8034
#define IDB_ROW_LIBRARY_LIST 8038

// The source-control marks, 7 x 16, in the order of the state image indexes 1 to 14.
#define IDB_STATE_CHECKED_OUT 8030
#define IDB_STATE_LOCKED 8031
#define IDB_STATE_NOT_CONTROLLED 8165
#define IDB_STATE_CONTROLLED 8029
#define IDB_STATE_OUT_OF_DATE 8166
#define IDB_STATE_CHECKED_OUT_OUT_OF_DATE 8171
#define IDB_STATE_LOCKED_OUT_OF_DATE 8172
#define IDB_STATE_CHECKED_OUT_UNVERIFIED 8183
#define IDB_STATE_LOCKED_UNVERIFIED 8182
#define IDB_STATE_CONTROLLED_UNVERIFIED 8184
#define IDB_STATE_CHECKED_OUT_WITH_OTHERS 8187
#define IDB_STATE_SHARED 8188
#define IDB_STATE_SHARED_OUT_OF_DATE 8189
#define IDB_STATE_SHARED_UNVERIFIED 8190

// The objects of the class browser's "Uses" tab, in the order of their image indexes.
#define IDB_USES_APPLICATION 3000
#define IDB_USES_RECORDPANE 3001
#define IDB_USES_FUNCTION 3002
#define IDB_USES_MENU 3003
#define IDB_USES_STRUCTURE 3004
#define IDB_USES_USER_OBJECT 3005
#define IDB_USES_WINDOW 3006
#define IDB_USES_FORM 3007
#define IDB_USES_QUERY 3008
#define IDB_USES_PIPELINE 3009
#define IDB_USES_REPORT 3010

// The members of objects: strips of 16 x 16 pictures.
#define IDB_MEMBER_OBJECTS 4565  ///< 46: objects and controls, in the order of the run time's kinds.
#define IDB_MEMBER_TEXTS \
  8169  ///< 8: object, function, event, property, instance, shared and global
        ///< variable, external function.

// Not checked and checked, 16 x 16 each.
#define IDB_CHECK_BOXES 8109
