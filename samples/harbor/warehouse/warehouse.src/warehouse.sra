$KWExportHeader$warehouse.sra
$KWExportComments$Harbor Chandlery stock keeping
forward
global type warehouse from application
end type
end forward

global type warehouse from application
string appname = "warehouse"
end type
global warehouse warehouse

event open;Open(w_stock)
end event
