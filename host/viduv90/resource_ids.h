#pragma once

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
#define IDS_PRINTER 151
