$KWExportHeader$u_grid.sru
$KWExportComments$A grid that sorts by the clicked column
forward
global type u_grid from recordpane
end type
end forward

global type u_grid from recordpane
boolean vscrollbar = true
end type
global u_grid u_grid

event clicked;if row = 0 then
	SetSort(column.name)
	Sort()
end if
end event
