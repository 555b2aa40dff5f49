$KWExportHeader$w_base.srw
$KWExportComments$Ancestor of every window
forward
global type w_base from window
end type
end forward

global type w_base from window
integer width = 640
integer height = 420
end type
global w_base w_base

type variables
protected boolean ib_changed
end variables

forward prototypes
public function boolean of_confirm_close ()
end prototypes

public function boolean of_confirm_close ();if not ib_changed then return true
return MessageBox(title, "Discard your changes?", Question!, YesNo!) = 1
end function

event closequery;if not of_confirm_close() then return 1
end event
