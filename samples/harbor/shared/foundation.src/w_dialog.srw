$KWExportHeader$w_dialog.srw
$KWExportComments$A response window with OK and Cancel
forward
global type w_dialog from w_base
end type
type cb_ok from commandbutton within w_dialog
end type
type cb_cancel from commandbutton within w_dialog
end type
end forward

global type w_dialog from w_base
windowtype windowtype = response!
end type
global w_dialog w_dialog

type cb_ok from commandbutton within w_dialog
string text = "OK"
boolean default = true
end type

event clicked;CloseWithReturn(parent, 1)
end event

type cb_cancel from commandbutton within w_dialog
string text = "Cancel"
boolean cancel = true
end type

event clicked;Close(parent)
end event
